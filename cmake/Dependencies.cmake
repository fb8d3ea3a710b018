# Every library comes from Debian's packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(glm REQUIRED)
# Debian's BulletConfig.cmake points at files it does not ship; CMake's own module finds Bullet.
find_package(Bullet MODULE REQUIRED)
find_package(OpenAL REQUIRED)
