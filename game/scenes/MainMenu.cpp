// Builds the front end: every menu panel on the 1280x720 reference canvas, its controllers, and their wiring.
#include "game/scenes/MainMenu.h"

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioState.h"
#include "engine/core/SceneWiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "game/ads/BonusScript.h"
#include "game/ads/CheckingAds.h"
#include "game/content/Sounds.h"
#include "game/frontend/MenuScreen.h"
#include "game/frontend/MyReviewManager.h"
#include "game/frontend/PlayScreen.h"
#include "game/frontend/QualityScript.h"
#include "game/frontend/RateUs.h"
#include "game/frontend/SoundScript.h"
#include "game/frontend/VehicleSelection.h"
#include "game/scenes/ButtonIcons.h"
#include "game/scenes/ClosePanel.h"
#include "game/scenes/Logo.h"
#include "game/scenes/MenuGarage.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/MenuLevelList.h"
#include "game/scenes/MenuRewards.h"
#include "game/scenes/MenuSet.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::UiCall;

/// Every menu panel fills the screen below the top bar, which keeps the coin balance in view:
/// 1280 wide, from the bottom edge to 80 below the top edge on a screen of any shape.
constexpr float kPanelWidth = 1280.0f;
constexpr float kTopBar = 80.0f;

GameObject& PanelBelowTheBar(engine::Engine& engine, GameObject& canvas, const char* name,
                             glm::vec4 colour = ui::kPanelColour) {
  auto& panel = ui::Panel(engine, canvas, name, {}, colour);
  auto& rect = *panel.GetComponent<engine::UiRect>();
  rect.anchorMin = {0.5f, 0.0f};
  rect.anchorMax = {0.5f, 1.0f};
  rect.position = {0.0f, -0.5f * kTopBar};
  rect.size = {kPanelWidth, -kTopBar};
  return panel;
}
constexpr glm::vec2 kSmall{220, 80};

GameObject& MenuPanel(engine::Engine& engine, GameObject& canvas, const char* name, const char* title) {
  auto& panel = PanelBelowTheBar(engine, canvas, name);
  ui::Label(engine, panel, "Title", {ui::kTop, {0, -40}, {800, 60}}, title, 44);
  panel.SetActive(false);
  return panel;
}

engine::Slider& SliderRow(engine::Engine& engine, GameObject& parent, const char* name, ui::Place place) {
  auto& o = ui::Panel(engine, parent, name, place, {0.3f, 0.3f, 0.3f, 1.0f});
  return o.AddComponent<engine::Slider>();
}

/// The scene's controllers, on objects of their own before the canvas.
struct Controllers {
  SoundScript& sound;
  QualityScript& quality;
  PlayScreen& screen;
  engine::GameObject& trucks;
  engine::AudioSource& music;
};

/// The canvas and its panels: the main one, and the ones its buttons open (built hidden).
struct Panels {
  GameObject& canvas;
  GameObject& menu;
  GameObject& modes;
  GameObject& level;
  GameObject& garage;
  GameObject& settings;
  GameObject& links;
  GameObject& carousel;
  GameObject& bonus;
  BonusScript& bonusScript;
};

Controllers BuildControllers(engine::Engine& engine) {
  // The prompt registers itself before PlayScreen's first-frame step asks for it; the sound
  // controller's creation step runs before the quality controller ends the first run.
  engine.CreateObject("MyReviewManager").AddComponent<MyReviewManager>();
  engine.CreateObject("CheckingAds").AddComponent<CheckingAds>();
  auto& sound = engine.CreateObject("SoundScript").AddComponent<SoundScript>();
  auto& quality = engine.CreateObject("QualityScript").AddComponent<QualityScript>();
  auto& screen = engine.CreateObject("PlayScreen").AddComponent<PlayScreen>();
  auto& trucks = engine.CreateObject("Trucks");
  trucks.SetActive(false);
  auto& music = engine.CreateObject("BkMusic").AddComponent<engine::AudioSource>();
  music.loop = true;
  music.playOnAwake = true;
  music.clip = engine::ClipNamed(engine, kMenuMusicClip, kMenuMusicSeconds);
  engine.CreateObject("Listener").AddComponent<engine::AudioListener>();
  return {sound, quality, screen, trucks, music};
}

Panels BuildPanels(engine::Engine& engine) {
  auto& canvas = ui::Canvas(engine, "MainMenu");
  auto& balance = ui::BalanceLabel(engine, canvas, "CoinsTxt", {ui::kTopRight, {-160, -40}, {280, 60}}, 36);
  ui::Label(engine, canvas, "CoinsCaption", {ui::kTopRight, {-380, -40}, {160, 60}}, "COINS", 28);
  // The main panel lies clear over the menu's 3D set.
  auto& menu = PanelBelowTheBar(engine, canvas, "Menu", glm::vec4(0.0f));
  auto& modes = MenuPanel(engine, canvas, "ModesPanel", "CHOOSE A MODE");
  auto& level = MenuPanel(engine, canvas, "Level", "CHOOSE A LEVEL");
  auto& garage = MenuPanel(engine, canvas, "VehiclePanel", "GARAGE");
  auto& settings = MenuPanel(engine, canvas, "SettingPanel", "SETTINGS");
  auto& links = MenuPanel(engine, canvas, "LinksPanel", "MORE GAMES");
  // No button opens it: nothing reads its choice. Scripts still show it.
  auto& carousel = MenuPanel(engine, canvas, "CarouselPanel", "VEHICLES");
  // The coin rewards on the main panel's free left column; their bonus panel lies over the menu's panels.
  BonusScript& bonusScript = BuildMenuRewards(engine, canvas, menu, balance);
  return {canvas, menu, modes, level, garage, settings, links, carousel, *canvas.FindChild("BonusPanel"), bonusScript};
}

/// Play in the middle, the panels it opens along the bottom.
void BuildMainPanel(engine::Engine& engine, const Panels& p, PlayScreen& screen) {
  ui::BuildLogo(engine, p.menu, {ui::kTop, {0, -110}});
  auto& play = ui::Button(engine, p.menu, "PlayBtn", {ui::kCentre, {0, 20}, {360, 110}}, "PLAY",
                          UiCall::Of(screen, &PlayScreen::StartBtn), 44);
  ui::AddIcon(engine, play, ui::Icon::Play);
  ui::AlsoSwitch(play, &p.menu, &p.modes);
  const struct {
    const char* name;
    const char* caption;
    GameObject& opens;
    ui::Icon icon;
  } opened[] = {{"SettingsBtn", "SETTINGS", p.settings, ui::Icon::Settings},
                {"GarageBtn", "GARAGE", p.garage, ui::Icon::Garage},
                {"LinksBtn", "LINKS", p.links, ui::Icon::Links},
                {"BonusBtn", "BONUS", p.bonus, ui::Icon::Bonus}};
  // The bonus panel is a layer over the menu that closes itself; the others take the menu's place.
  for (int k = 0; k < 4; ++k) {
    ui::SwitchButton(engine, p.menu, opened[k].name, {ui::kBottom, {-390.0f + 260.0f * k, 80}, kSmall},
                     opened[k].caption, &opened[k].opens == &p.bonus ? nullptr : &p.menu, &opened[k].opens);
    ui::AddIcon(engine, *p.menu.FindChild(opened[k].name)->GetComponent<engine::Button>(), opened[k].icon);
  }
}

/// The value of the pressed button, then on: the levels to their list, a free mode straight to its start.
void BuildModesPanel(engine::Engine& engine, const Panels& p, PlayScreen& screen) {
  const char* captions[] = {"LEVELS", "MOUNTAIN", "SNOW"};
  for (int i = 0; i < 3; ++i) {
    auto& b = ui::Button(engine, p.modes, ("Mode" + std::to_string(i)).c_str(),
                         {ui::kCentre, {-360.0f + 360.0f * i, 0}, {300, 140}}, captions[i],
                         UiCall::Of(screen, &PlayScreen::Modes, i), 40);
    b.Bind(screen, &PlayScreen::ModesContinue);
    if (i == 0) ui::AlsoSwitch(b, &p.modes, nullptr);
  }
  ui::BackButton(engine, p.modes, p.menu);
}

/// The three presets with their marks, the two volumes.
void BuildSettings(engine::Engine& engine, const Panels& p, QualityScript& quality, SoundScript& sound) {
  const std::pair<const char*, void (QualityScript::*)()> presets[] = {{"Low", &QualityScript::LowQuality},
                                                                       {"Medium", &QualityScript::MediumQuality},
                                                                       {"High", &QualityScript::HighQuality}};
  for (int k = 0; k < 3; ++k) {
    auto& b = ui::Button(engine, p.settings, std::string(presets[k].first) + "Btn",
                         {ui::kTop, {-300.0f + 300.0f * k, -160}, {240, 90}}, presets[k].first,
                         UiCall::Of(quality, presets[k].second));
    ui::Panel(engine, b.Owner(), std::string(presets[k].first) + "Selected", {ui::kBottom, {0, 6}, {240, 10}},
              ui::kMarkColour);
  }
  ui::Rows(engine, p.settings,
           {{"MusicLabel", {ui::kCentre, {-360, -20}, {240, 50}}, "MUSIC", std::nullopt},
            {"SoundLabel", {ui::kCentre, {-360, -130}, {240, 50}}, "SOUND", std::nullopt}});
  SliderRow(engine, p.settings, "MusicSlider", {ui::kCentre, {120, -20}, {600, 40}})
      .BindValueChanged(sound, &SoundScript::SetMusicVolume);
  SliderRow(engine, p.settings, "SoundSlider", {ui::kCentre, {120, -130}, {600, 40}})
      .BindValueChanged(sound, &SoundScript::SetSoundVolume);
  ui::BackButton(engine, p.settings, p.menu);
}

/// Sixteen promoted games, the three fixed links and quit.
RateUs& BuildLinks(engine::Engine& engine, const Panels& p) {
  auto& rate = p.links.AddComponent<RateUs>();
  for (int s = 1; s <= RateUs::kPromoCount; ++s)
    ui::Button(engine, p.links, "Promo" + std::to_string(s),
               {ui::kTop, {-450.0f + 300.0f * ((s - 1) % 4), -120.0f - 95.0f * ((s - 1) / 4)}, {270, 80}},
               "GAME " + std::to_string(s), UiCall::Of(rate, &RateUs::PromoGameLink, s));
  ui::Rows(engine, p.links,
           {
               {"YoutubeBtn", {ui::kBottom, {-260, 60}, kSmall}, "CHANNEL", ui::Op(rate, &RateUs::YoutubeSub)},
               {"PrivacyBtn", {ui::kBottom, {0, 60}, kSmall}, "PRIVACY", ui::Op(rate, &RateUs::PrivacyPolicy)},
               {"MoreGamesBtn", {ui::kBottom, {260, 60}, kSmall}, "MORE GAMES", ui::Op(rate, &RateUs::MoreGameBtn)},
               {"QuitBtn", {ui::kBottomRight, {-130, 60}, {200, 70}}, "QUIT", ui::Op(rate, &RateUs::QuitBtn)},
           });
  ui::BackButton(engine, p.links, p.menu);
  return rate;
}

/// Three vehicles, no prices: a choice no one reads.
VehicleSelection& BuildCarousel(engine::Engine& engine, const Panels& p) {
  auto& chooser = p.carousel.AddComponent<VehicleSelection>();
  auto& cars = engine.CreateObject("Cars", &p.carousel);
  cars.AddComponent<engine::UiRect>();
  for (const char* name : {"JEEP", "BUGGY", "TRUCK"})
    ui::Label(engine, cars, name, {ui::kCentre, {0, 20}, {500, 120}}, name, 64);
  ui::Rows(engine, p.carousel,
           {
               {"LeftBtn", {ui::kLeft, {140, 0}, {140, 120}}, "<", ui::Op(chooser, &VehicleSelection::Left), 56},
               {"RightBtn", {ui::kRight, {-140, 0}, {140, 120}}, ">", ui::Op(chooser, &VehicleSelection::Right), 56},
               {"SelectBtn", {ui::kBottom, {0, 110}, {300, 90}}, "SELECT", ui::Op(chooser, &VehicleSelection::Select)},
           });
  ui::BackButton(engine, p.carousel, p.menu);
  return chooser;
}

/// Over every panel: the privacy notice, the start overlay, then the quit question. The bonus
/// panel waits for the privacy notice, so a first run shows one modal at a time.
void BuildCovers(engine::Engine& engine, const Panels& p, RateUs& rate) {
  auto& privacy = ui::Cover(engine, p.canvas, "PrivacyPanel");
  ui::Panel(engine, privacy, "Box", {ui::kCentre, {0, 0}, {820, 420}});
  ui::Rows(engine, privacy,
           {{"Text",
             {ui::kCentre, {0, 60}, {760, 200}},
             "We use your data to show ads and to improve the game.\nSee the privacy policy in LINKS.",
             std::nullopt,
             28},
            {"AcceptBtn",
             {ui::kCentre, {0, -120}, {260, 80}},
             "ACCEPT",
             ui::Op(privacy.AddComponent<ClosePanel>(), &ClosePanel::Close)}});
  privacy.SetActive(false);
  p.bonusScript.PrivacyPanel = &privacy;
  auto& loading = ui::Cover(engine, p.canvas, "loading", {0.05f, 0.05f, 0.08f, 1.0f});
  ui::Rows(engine, loading, {{"Text", {ui::kCentre, {0, 0}, {600, 100}}, "LOADING...", std::nullopt, 56}});
  loading.SetActive(false);
  auto& quit = ui::Cover(engine, p.canvas, "QuitSetting");
  ui::Panel(engine, quit, "Box", {ui::kCentre, {0, 0}, {560, 300}});
  ui::Rows(engine, quit,
           {
               {"Title", {ui::kCentre, {0, 60}, {500, 80}}, "QUIT THE GAME?", std::nullopt, 44},
               {"YesBtn", {ui::kCentre, {-120, -60}, {200, 80}}, "YES", ui::Op(rate, &RateUs::QuitBtn)},
               {"NoBtn",
                {ui::kCentre, {120, -60}, {200, 80}},
                "NO",
                ui::Op(quit.AddComponent<ClosePanel>(), &ClosePanel::Close)},
           });
  quit.SetActive(false);
}

}  // namespace

void BuildMainMenu(engine::Engine& engine) {
  const Controllers c = BuildControllers(engine);
  const Panels p = BuildPanels(engine);
  BuildMainPanel(engine, p, c.screen);
  BuildModesPanel(engine, p, c.screen);
  BuildLevelList(engine, p.level, p.menu, c.screen);
  MenuScreen& garage = BuildGarage(engine, p.garage, p.menu);
  BuildMenuSet(engine, p.garage, garage);
  BuildSettings(engine, p, c.quality, c.sound);
  RateUs& rate = BuildLinks(engine, p);
  VehicleSelection& chooser = BuildCarousel(engine, p);
  BuildCovers(engine, p, rate);

  // Each controller finds its objects by its fields' names.
  std::vector<GameObject*> screenRoots{&p.canvas, &c.trucks};
  engine::WireByName(c.screen, screenRoots);
  garage.CoinsTxt = p.canvas.FindChild("CoinsTxt")->GetComponent<engine::Text>();
  engine::WireByName(garage, p.garage);
  engine::WireByName(c.quality, p.settings);
  std::vector<GameObject*> soundRoots{&p.settings, &c.music.Owner()};
  engine::WireByName(c.sound, soundRoots);
  engine::WireByName(chooser, p.carousel);
}

}  // namespace game
