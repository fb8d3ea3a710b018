// The list of the game's behaviour classes.
#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdSdkStartup.h"
#include "game/ads/AppOpenAdController.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/BonusScript.h"
#include "game/ads/CheckingAds.h"
#include "game/ads/CoinAds.h"
#include "game/ads/CoinsReward.h"
#include "game/ads/DoubleCoins.h"
#include "game/ads/DoubleRewardAd.h"
#include "game/ads/InterstitialAdController.h"
#include "game/ads/MRECViewController.h"
#include "game/ads/MeterScript.h"
#include "game/ads/PersistentHost.h"
#include "game/ads/RewardedAdController.h"
#include "game/ads/SkipLevelAd.h"
#include "game/content/QuadBuilder.h"
#include "game/flow/LoadingBarManager.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/LoadingTips.h"
#include "game/frontend/CoinsBalance.h"
#include "game/frontend/LevelBestTime.h"
#include "game/frontend/MenuScreen.h"
#include "game/frontend/MyReviewManager.h"
#include "game/frontend/NextLevelAds.h"
#include "game/frontend/PlayScreen.h"
#include "game/frontend/QualityScript.h"
#include "game/frontend/RateUs.h"
#include "game/frontend/SoundScript.h"
#include "game/frontend/UiSounds.h"
#include "game/frontend/VehicleSelection.h"
#include "game/level/Game.h"
#include "game/level/OpenObj.h"
#include "game/level/Pause.h"
#include "game/level/Player.h"
#include "game/level/RunRecorder.h"
#include "game/level/SpawnTruck.h"
#include "game/level/Speedometer.h"
#include "game/level/arrow.h"
#include "game/level/endScreen.h"
#include "game/level/loser.h"
#include "game/profile/SaveNotice.h"
#include "game/scenes/ClosePanel.h"
#include "game/scenes/Ending.h"
#include "game/scenes/GarageStatus.h"
#include "game/scenes/MenuStage.h"
#include "game/scenes/NeedleSwing.h"
#include "game/scenes/PanelSwitch.h"
#include "game/scenes/RunResult.h"
#include "game/scenes/TestBench.h"
#include "game/scenes/TestTrack.h"
#include "game/vehicle/CameraGroundClearance.h"
#include "game/vehicle/ChangeCamr.h"
#include "game/vehicle/ChaseLookAhead.h"
#include "game/vehicle/DrivingButtonsShown.h"
#include "game/vehicle/HandlebarSteer.h"
#include "game/vehicle/JSCameraSwitcher.h"
#include "game/vehicle/JSCustomButton.h"
#include "game/vehicle/JSDoorMechanic.h"
#include "game/vehicle/JSExitApplication.h"
#include "game/vehicle/JSFollowCamera.h"
#include "game/vehicle/JSInputController.h"
#include "game/vehicle/JSLockRotation.h"
#include "game/vehicle/JSObjectRotator.h"
#include "game/vehicle/JSOrbitCamera.h"
#include "game/vehicle/JSPoliceSiren.h"
#include "game/vehicle/JSToggleScripts.h"
#include "game/vehicle/JSVehicleDoor.h"
#include "game/vehicle/JSVehicleLightControl.h"
#include "game/vehicle/JsVehicleController.h"
#include "game/vehicle/RollingSound.h"

namespace game {
namespace {

// Asks the type registry for the description of every listed behaviour class, which makes it exist
// before any object of that class does. A variadic helper expands its type list into one registry
// call per class, from left to right, and drops the results. The public function calls that helper
// once per group, so the groups are for reading only and could be merged without changing the
// outcome.
template <class... T>
void Describe() {
  (engine::TypeOf<T>(), ...);
}

}  // namespace

// Nothing here compares the list with the classes that exist: a listed name without its header
// fails to compile, but a class left out builds without complaint and is missing from the start-up
// descriptions.
void DescribeGameTypes() {
  // The ad classes fill two groups, this one and the next; both come from game/ads.
  Describe<AdSdkStartup, AppOpenAdController, BannerViewController, CheckingAds, InterstitialAdController,
           MRECViewController, PersistentHost, RewardedAdController>();
  Describe<BonusScript, CoinAds, CoinsReward, DoubleCoins, DoubleRewardAd, MeterScript, SkipLevelAd>();
  Describe<LoadingBarManager, LoadingScene, LoadingTips>();
  Describe<CoinsBalance, LevelBestTime, MenuScreen, MyReviewManager, NextLevelAds, PlayScreen, QualityScript, RateUs,
           SoundScript, UiSounds, VehicleSelection>();
  // Class names are spelled exactly as declared, so arrow, endScreen and loser stay in lower case
  // like their headers.
  Describe<Game, OpenObj, Pause, Player, RunRecorder, SpawnTruck, Speedometer, arrow, endScreen, loser>();
  Describe<SaveNotice>();
  // QuitConfirmation and HingeAnimation have no header of their own name above; they arrive
  // through other includes, so removing an include that looks unused can break this line.
  Describe<ClosePanel, NeedleSwing, PanelSwitch, QuitConfirmation, HingeAnimation, RunResult, TestBench>();
  // Expands to TypeOf<GarageStatus>() followed by TypeOf<MenuStage>().
  Describe<GarageStatus, MenuStage>();
  // JsVehicleController is the one name here with a lower-case s after the J; the others that
  // share the prefix use JS.
  Describe<CameraGroundClearance, ChangeCamr, ChaseLookAhead, DrivingButtonsShown, HandlebarSteer, JSCameraSwitcher,
           JSCustomButton, JSDoorMechanic, JSExitApplication, JSFollowCamera, JSInputController, JSLockRotation,
           JSObjectRotator, JSOrbitCamera, JSPoliceSiren, JSToggleScripts, JSVehicleDoor, JSVehicleLightControl,
           JsVehicleController, RollingSound>();
}

}  // namespace game
