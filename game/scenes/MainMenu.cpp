// Builds the front end: every menu panel on the 1280x720 reference canvas, its controllers, and their wiring.
#include "game/scenes/MainMenu.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioState.h"
#include "engine/core/SceneWiring.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "game/ads/CheckingAds.h"
#include "game/content/LevelData.h"
#include "game/content/QuadCatalogue.h"
#include "game/content/Sounds.h"
#include "game/frontend/MenuScreen.h"
#include "game/frontend/MyReviewManager.h"
#include "game/frontend/NextLevelAds.h"
#include "game/frontend/PlayScreen.h"
#include "game/frontend/QualityScript.h"
#include "game/frontend/RateUs.h"
#include "game/frontend/SoundScript.h"
#include "game/frontend/VehicleSelection.h"
#include "game/scenes/ClosePanel.h"
#include "game/scenes/MenuRewards.h"
#include "game/scenes/PanelSwitch.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::UiCall;

constexpr double kMusicLength = 90.0;  // seconds; the track loops

/// Every menu panel fills the screen below the top bar, which keeps the coin balance in view.
constexpr ui::Place kPanelPlace{ui::kBottom, {0, 320}, {1280, 640}};
/// reference pixels: the level list's viewport, one level's cell in the grid, a level button
constexpr glm::vec2 kLevelView{1120, 400}, kLevelPitch{220, 200}, kLevelButton{200, 180};
/// levels a row of the list, and its rows
constexpr int kLevelsPerRow = 5;
constexpr int kLevelRows = (kLevelCount + kLevelsPerRow - 1) / kLevelsPerRow;
constexpr glm::vec2 kSmall{220, 80};
constexpr glm::vec4 kMarkColour{0.2f, 0.8f, 0.3f, 1.0f};

GameObject& MenuPanel(engine::Engine& engine, GameObject& canvas, const char* name, const char* title) {
  auto& panel = ui::Panel(engine, canvas, name, kPanelPlace);
  ui::Label(engine, panel, "Title", {ui::kTop, {0, -40}, {800, 60}}, title, 44);
  panel.SetActive(false);
  return panel;
}

/// A button on PARENT that hides HIDE and shows SHOW (either may be null).
void SwitchButton(engine::Engine& engine, GameObject& parent, const std::string& name, ui::Place place,
                  const char* caption, GameObject* hide, GameObject* show) {
  auto& o = ui::Panel(engine, parent, name, place, ui::kButtonColour);
  ui::Label(engine, o, "Text", {ui::kCentre, {0, 0}, place.size}, caption, ui::kCaptionFont);
  auto& sw = o.AddComponent<PanelSwitch>();
  sw.hide = hide;
  sw.show = show;
  o.AddComponent<engine::Button>().Bind(sw, &PanelSwitch::Switch);
}

/// A button whose click also runs a switch from HIDE to SHOW, after its own operation.
void AlsoSwitch(engine::Button& button, GameObject* hide, GameObject* show) {
  auto& sw = button.Owner().AddComponent<PanelSwitch>();
  sw.hide = hide;
  sw.show = show;
  button.Bind(sw, &PanelSwitch::Switch);
}

/// The back button every panel has, bottom left: back to the main panel.
void BackButton(engine::Engine& engine, GameObject& panel, GameObject& menu) {
  SwitchButton(engine, panel, "BackBtn", {ui::kBottomLeft, {130, 60}, {200, 70}}, "BACK", &panel, &menu);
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
  music.clip = engine::ClipNamed(engine, kMenuMusicClip, kMusicLength);
  return {sound, quality, screen, trucks, music};
}

Panels BuildPanels(engine::Engine& engine) {
  auto& canvas = ui::Canvas(engine, "MainMenu");
  ui::Label(engine, canvas, "CoinsTxt", {ui::kTopRight, {-160, -40}, {280, 60}}, "0", 36);
  ui::Label(engine, canvas, "CoinsCaption", {ui::kTopRight, {-380, -40}, {160, 60}}, "COINS", 28);
  auto& menu = ui::Panel(engine, canvas, "Menu", kPanelPlace);
  auto& modes = MenuPanel(engine, canvas, "ModesPanel", "CHOOSE A MODE");
  auto& level = MenuPanel(engine, canvas, "Level", "CHOOSE A LEVEL");
  auto& garage = MenuPanel(engine, canvas, "VehiclePanel", "GARAGE");
  auto& settings = MenuPanel(engine, canvas, "SettingPanel", "SETTINGS");
  auto& links = MenuPanel(engine, canvas, "LinksPanel", "MORE GAMES");
  auto& carousel = MenuPanel(engine, canvas, "CarouselPanel", "VEHICLES");
  // The coin rewards on the main panel's free left column; their bonus panel lies over the menu's panels.
  BuildMenuRewards(engine, canvas, menu);
  return {canvas, menu, modes, level, garage, settings, links, carousel, *canvas.FindChild("BonusPanel")};
}

/// Play in the middle, the panels it opens along the bottom.
void BuildMainPanel(engine::Engine& engine, const Panels& p, PlayScreen& screen) {
  ui::Label(engine, p.menu, "Title", {ui::kTop, {0, -90}, {900, 100}}, "QUAD TRAIL", 72);
  auto& play = ui::Button(engine, p.menu, "PlayBtn", {ui::kCentre, {0, 20}, {360, 110}}, "PLAY",
                          UiCall::Of(screen, &PlayScreen::StartBtn), 44);
  AlsoSwitch(play, &p.menu, &p.modes);
  const struct {
    const char* name;
    const char* caption;
    GameObject& opens;
  } opened[] = {{"SettingsBtn", "SETTINGS", p.settings},
                {"GarageBtn", "GARAGE", p.garage},
                {"LinksBtn", "LINKS", p.links},
                {"BonusBtn", "BONUS", p.bonus},
                {"CarouselBtn", "VEHICLES", p.carousel}};
  // The bonus panel is a layer over the menu that closes itself; the others take the menu's place.
  for (int k = 0; k < 5; ++k)
    SwitchButton(engine, p.menu, opened[k].name, {ui::kBottom, {-520.0f + 260.0f * k, 80}, kSmall}, opened[k].caption,
                 &opened[k].opens == &p.bonus ? nullptr : &p.menu, &opened[k].opens);
}

/// The value of the pressed button, then on: the levels to their list, a free mode straight to its start.
void BuildModesPanel(engine::Engine& engine, const Panels& p, PlayScreen& screen) {
  const char* captions[] = {"LEVELS", "MOUNTAIN", "SNOW"};
  for (int i = 0; i < 3; ++i) {
    auto& b = ui::Button(engine, p.modes, ("Mode" + std::to_string(i)).c_str(),
                         {ui::kCentre, {-360.0f + 360.0f * i, 0}, {300, 140}}, captions[i],
                         UiCall::Of(screen, &PlayScreen::Modes, i), 40);
    b.Bind(screen, &PlayScreen::ModesContinue);
    if (i == 0) AlsoSwitch(b, &p.modes, nullptr);
  }
  BackButton(engine, p.modes, p.menu);
}

/// Level N's button in the grid: locked as built, with its lock, its play-next marker and its
/// unlock-by-ad marker, each listed in PlayScreen's arrays.
void BuildLevelButton(engine::Engine& engine, GameObject& grid, PlayScreen& screen, int k) {
  const glm::vec2 at{kLevelPitch.x * (k % kLevelsPerRow - kLevelsPerRow / 2),
                     -kLevelPitch.y * (k / kLevelsPerRow + 0.5f)};
  auto& b = ui::Button(engine, grid, "Level" + std::to_string(k + 1), {ui::kTop, at, kLevelButton},
                       std::to_string(k + 1), UiCall::Of(screen, &PlayScreen::level, k + 1), 40);
  b.Bind(screen, &PlayScreen::LevelAnim);
  b.interactable = false;
  GameObject& button = b.Owner();
  button.AddComponent<engine::Animator>().SetEnabled(false);
  screen.levels.push_back(&button);
  auto& lock = ui::Label(engine, button, "Lock", {ui::kTopRight, {-30, -20}, {60, 36}}, "LOCK", 20);
  screen.Lock.push_back(&lock.Owner());
  auto& letsPlay = ui::Label(engine, button, "LetsPlay", {ui::kTop, {0, -14}, {160, 26}}, "NEXT", 20);
  letsPlay.Owner().SetActive(false);
  screen.LetsPlay.push_back(&letsPlay.Owner());
  auto& markerObject = engine.CreateObject("LockRewardAd", &button);
  markerObject.AddComponent<engine::UiRect>(ui::kBottom, glm::vec2{0, 22}, glm::vec2{190, 40});
  // Level 1 is always open and the last level never offered: their markers never show, so carry no button.
  if (k > 0 && k < kLevelCount - 1) {
    auto& unlock = markerObject.AddComponent<NextLevelAds>();
    unlock.NextLvl = &screen;
    ui::Button(engine, markerObject, "UnlockBtn", {ui::kCentre, {0, 0}, {190, 40}}, "UNLOCK BY AD",
               UiCall::Of(unlock, &NextLevelAds::NextLevelRewarded), 20);
  }
  markerObject.SetActive(false);
  screen.LockRewardAd.push_back(&markerObject);
}

/// Five levels a row, two rows of the four in view, a page of five per scroll step; PlayScreen
/// unlocks what the profile allows and scrolls to the highest open row. The list's own backdrop
/// catches presses between buttons, for drags.
void BuildLevelList(engine::Engine& engine, const Panels& p, PlayScreen& screen) {
  auto& slider =
      ui::Panel(engine, p.level, "LevelSlider", {ui::kRight, {-40, 20}, {24, kLevelView.y}}, {0.4f, 0.4f, 0.4f, 1.0f});
  auto& levelBar = slider.AddComponent<engine::Scrollbar>();
  levelBar.SetSize(kLevelView.y / (kLevelPitch.y * kLevelRows));
  auto& grid = ui::Panel(engine, p.level, "levels", {ui::kTop, {0, -100 - kLevelView.y / 2}, kLevelView},
                         {0.0f, 0.0f, 0.0f, 0.15f});
  auto& view = grid.AddComponent<engine::ScrollView>();
  view.scrollbar = &levelBar;
  view.contentHeight = kLevelPitch.y * kLevelRows;
  for (int k = 0; k < kLevelCount; ++k) BuildLevelButton(engine, grid, screen, k);
  ui::Rows(
      engine, p.level,
      {{"PlayBtn", {ui::kBottomRight, {-150, 60}, {240, 70}}, "PLAY", ui::Op(screen, &PlayScreen::LevelContinue)}});
  BackButton(engine, p.level, p.menu);
}

/// The catalogue's quads: each one's name and card in the middle, its thumbnail above; browse
/// left and right, buy or select below, the short-balance message over them.
MenuScreen& BuildGarage(engine::Engine& engine, const Panels& p) {
  GameObject& garage = p.garage;
  auto& garageScreen = garage.AddComponent<MenuScreen>();
  ui::Rows(
      engine, garage,
      {
          {"SelectBtn", {ui::kBottom, {-170, 110}, {300, 90}}, "SELECT", ui::Op(garageScreen, &MenuScreen::SelectBrn)},
          {"BuyBtn", {ui::kBottom, {170, 110}, {300, 90}}, "BUY", ui::Op(garageScreen, &MenuScreen::QuadPurchaser)},
          {"ErrorMsg", {ui::kBottom, {0, 190}, {760, 50}}, "", std::nullopt, 28},
      });
  auto& quads = engine.CreateObject("Quads", &garage);
  quads.AddComponent<engine::UiRect>();
  auto& specs = engine.CreateObject("QuadsSpecs", &garage);
  specs.AddComponent<engine::UiRect>();
  const QuadCatalogue& catalogue = ShippedQuads();
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const int k = static_cast<int>(i);
    const std::string n = std::to_string(k);
    ui::Label(engine, quads, "Quad" + n, {ui::kCentre, {0, 40}, {560, 120}}, catalogue[i].name, 56);
    ui::Label(engine, specs, "Card" + n, {ui::kCentre, {0, -50}, {560, 50}}, catalogue[i].card, 28);
    auto& thumb = ui::Button(engine, garage, "Thumb" + n, {ui::kTop, {-340.0f + 170.0f * k, -115}, {150, 60}},
                             std::to_string(k + 1), UiCall::Of(garageScreen, &MenuScreen::SetIndex, k));
    auto& mark = ui::Panel(engine, thumb.Owner(), "Selected", {ui::kBottom, {0, 4}, {150, 8}}, kMarkColour);
    garageScreen.QuadsSlectedImg.push_back(&mark);
  }
  ui::Rows(
      engine, garage,
      {
          {"PreviousBtn", {ui::kLeft, {140, 0}, {140, 120}}, "<", ui::Op(garageScreen, &MenuScreen::PreviousQuad), 56},
          {"NextBtn", {ui::kRight, {-140, 0}, {140, 120}}, ">", ui::Op(garageScreen, &MenuScreen::NextQuad), 56},
      });
  // The buy button carries its price under its caption.
  GameObject& buy = *garage.FindChild("BuyBtn");
  ui::Label(engine, buy, "BuyPrice", {ui::kBottom, {0, 16}, {280, 30}}, "", 24);
  buy.FindChild("Text")->GetComponent<engine::UiRect>()->position = {0, 16};
  garage.FindChild("ErrorMsg")->SetActive(false);
  BackButton(engine, garage, p.menu);
  return garageScreen;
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
              kMarkColour);
  }
  ui::Rows(engine, p.settings,
           {{"MusicLabel", {ui::kCentre, {-360, -20}, {240, 50}}, "MUSIC", std::nullopt},
            {"SoundLabel", {ui::kCentre, {-360, -130}, {240, 50}}, "SOUND", std::nullopt}});
  SliderRow(engine, p.settings, "MusicSlider", {ui::kCentre, {120, -20}, {600, 40}})
      .BindValueChanged(sound, &SoundScript::SetMusicVolume);
  SliderRow(engine, p.settings, "SoundSlider", {ui::kCentre, {120, -130}, {600, 40}})
      .BindValueChanged(sound, &SoundScript::SetSoundVolume);
  BackButton(engine, p.settings, p.menu);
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
  BackButton(engine, p.links, p.menu);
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
  BackButton(engine, p.carousel, p.menu);
  return chooser;
}

/// Over every panel: the privacy notice, the start overlay, then the quit question.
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
  BuildLevelList(engine, p, c.screen);
  MenuScreen& garage = BuildGarage(engine, p);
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
