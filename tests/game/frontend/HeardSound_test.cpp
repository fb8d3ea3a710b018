// The front end as the ear hears it: the menu played in real time through OpenAL Soft's wave
// writer into a WAV file, then measured: the music is heard, its volume setting scales it, and a
// button's click sounds over silence. OpenAL Soft picks its driver when a process first opens a
// device, so this runs in a process of its own, as ctest runs every test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/host/HeadlessHost.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/script/ScenarioScript.h"
#include "game/GameModule.h"
#include "support/ScratchFolder.h"

namespace {

/// A float WAV as the wave writer leaves it: every channel mixed to one, -1..1.
struct Recording {
  int rate = 0;
  std::vector<float> mono;

  /// Root mean square over seconds FROM..TO.
  double Rms(double from, double to) const {
    const auto [a, b] = Span(from, to);
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(mono[i]) * mono[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
  }
  double Peak(double from, double to) const {
    const auto [a, b] = Span(from, to);
    float peak = 0.0f;
    for (std::size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(mono[i]));
    return peak;
  }
  double Seconds() const { return rate ? static_cast<double>(mono.size()) / rate : 0.0; }

 private:
  std::pair<std::size_t, std::size_t> Span(double from, double to) const {
    const auto at = [&](double s) { return std::min(mono.size(), static_cast<std::size_t>(std::max(0.0, s) * rate)); };
    return {at(from), at(to)};
  }
};

template <class T>
T Read(const std::vector<char>& bytes, std::size_t at) {
  T value{};
  if (at + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + at, sizeof(T));
  return value;
}

/// The samples of the 32-bit float WAV at PATH (plain or extensible), or nothing.
std::optional<Recording> ReadFloatWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  Recording r;
  int channels = 0, bits = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(bytes.data() + at, 4);
    std::size_t size = Read<std::uint32_t>(bytes, at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      channels = Read<std::uint16_t>(bytes, body + 2);
      r.rate = static_cast<int>(Read<std::uint32_t>(bytes, body + 4));
      bits = Read<std::uint16_t>(bytes, body + 14);
    } else if (id == "data") {
      // A writer stopped before its header was finished leaves the size open: take the rest.
      if (size == 0 || body + size > bytes.size()) size = bytes.size() - body;
      if (channels <= 0 || bits != 32) return std::nullopt;
      const std::size_t frames = size / (4 * static_cast<std::size_t>(channels));
      r.mono.resize(frames);
      for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) sum += Read<float>(bytes, body + 4 * (f * channels + c));
        r.mono[f] = sum / static_cast<float>(channels);
      }
      return r;
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

TEST(HeardSound, TheMenuMusicIsHeardItsVolumeScalesItAndAButtonClicks) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the script keeps time with the wall clock only when its frames run at speed";
#endif
  test_support::ScratchFolder folder;
  const std::string wav = (folder.path() / "menu.wav").string();
  const std::string conf = (folder.path() / "alsoft.conf").string();
  std::ofstream(conf) << "[wave]\nfile=" << wav << "\n";
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  // Seconds of the run, as the wave writer's clock follows the wall clock: the music at 0.8 from
  // the settings' opening, then at 0.2 from 4 s, then silenced at 6 s, and a button tapped at 6.6 s.
  // The loud stretch is long and heard at its end: a busy machine (a sanitizer build, say) may take
  // a second or two to make the music before it first plays.
  const std::string script =
      "profile set NewOne int 1\nprofile set onlyone int 1\nprofile set BkMusic float 0.8\n"
      "profile set FullSound float 1\nset static BonusScript.OpenBonus true\nscene load MainMenu\nframes 2\n"
      "tap MainMenu/PrivacyPanel/AcceptBtn\nframes 2\ntap MainMenu/Menu/SettingsBtn\nwait 4\n"
      "slider MainMenu/SettingPanel/MusicSlider 0.2\nwait 2\n"
      "slider MainMenu/SettingPanel/MusicSlider 0\nwait 0.6\ntap MainMenu/SettingPanel/BackBtn\nwait 1\n";
  {
    engine::Engine engine(1);
    engine::DesktopServiceOptions options{folder.path(), {}};
    options.sound = true;
    ASSERT_FALSE(engine::InstallDesktopServices(engine, options));
    game::RegisterGame(engine);
    engine::ScenarioRunner runner;
    game::AddAllScenarioCommands(runner.Commands());
    std::string error;
    auto parsed = engine::ParseScript(script, "heard.scn", error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_TRUE(game::StartGame(engine, "Loading"));
    // The script's frames follow the wall clock, as the wave writer's mixing does.
    const auto start = std::chrono::steady_clock::now();
    long frames = 0;
    engine.AddPostFrameHook(
        [&] { std::this_thread::sleep_until(start + ++frames * std::chrono::microseconds(16667)); });
    engine::HeadlessHost host(engine, {});
    std::ostringstream out;
    engine::ScenarioContext context(host, out);
    const engine::ScenarioOutcome outcome = runner.Run(*parsed, context);
    ASSERT_EQ(outcome.ExitCode(), 0) << outcome.message;
  }  // the device closes with the engine, and the writer finishes the file
  const auto heard = ReadFloatWav(wav);
  ASSERT_TRUE(heard) << "no float WAV at " << wav;
  ASSERT_GT(heard->Seconds(), 7.0);
  const double loud = heard->Rms(2.6, 3.9), soft = heard->Rms(4.7, 5.9);
  // Where the music goes quiet after it is silenced at 6 s (a busy machine's frames may come a
  // little after the wall clock, never before), the quarter second from there, and the loudest
  // moment after it, which the button's click at 6.6 s makes.
  double muted = 6.0;
  while (muted + 0.35 < heard->Seconds() && heard->Rms(muted, muted + 0.1) >= 0.002) muted += 0.02;
  const double silence = heard->Rms(muted, muted + 0.25), click = heard->Peak(muted + 0.25, heard->Seconds());
  std::printf("menu music RMS at 0.8: %.4f, at 0.2: %.4f (ratio %.2f); silenced %.5f; click peak %.3f\n", loud, soft,
              soft / loud, silence, click);
  EXPECT_GT(loud, 0.02) << "the menu is not silent";
  EXPECT_GT(soft / loud, 0.12) << "a quarter of the music volume is a quarter of the loudness";
  EXPECT_LT(soft / loud, 0.45);
  EXPECT_LT(silence, 0.002) << "music volume 0 silences the music";
  EXPECT_GT(click, 20.0 * std::max(silence, 1e-4)) << "the button's click stands out of the silence";
}

}  // namespace
