// The `--ads` settings parser: what each key sets, and one clear line for every bad key or value.
#include "engine/services/ads/SimulatedAdSettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::ads::AdFormat;
using engine::ads::ConsentMode;
using engine::ads::ParseAdSettings;
using engine::ads::SimulatedAdSettings;

// Feeds settings strings to ParseAdSettings, which returns a variant holding either a
// SimulatedAdSettings or a one-line error string. Good strings are tested against a default-built
// object that a lambda then changes, so a case also shows which fields its text must leave alone.
// That comparison has the defaults on both sides and cannot notice one changing, so a separate
// test pins their values. Bad strings are tested against the whole error text, so rewording a
// message in the parser means editing the table here.
TEST(AdSettings, GoodSettingsSetTheirFieldsAndLeaveTheRestAtTheDefaults) {
  const struct {
    std::string text;
    std::function<void(SimulatedAdSettings&)> expect;  // applies the changes the text should make to the defaults
  } cases[] = {
      {"", [](SimulatedAdSettings&) {}},
      {"fill=0.8,latency=2,fail-open=0.1,consent=required,auto-close=5",
       [](SimulatedAdSettings& s) {
         s.fill.fill(0.8);
         s.latency = 2.0;
         s.failOpen = 0.1;
         s.consent = ConsentMode::Required;
         s.autoClose = 5.0;
       }},
      {"fill-rewarded=0.5,fill=0.8",  // the format's own fill wins wherever it stands
       [](SimulatedAdSettings& s) {
         s.fill.fill(0.8);
         s.SetFill(AdFormat::Rewarded, 0.5);
       }},
      {"fill=0,fill-banner=1,fill-mrec=0.25",
       [](SimulatedAdSettings& s) {
         s.fill.fill(0.0);
         s.SetFill(AdFormat::Banner, 1.0);
         s.SetFill(AdFormat::MediumRectangle, 0.25);
       }},
      {"fill-interstitial=0,fill-appopen=0",
       [](SimulatedAdSettings& s) {
         s.SetFill(AdFormat::Interstitial, 0.0);
         s.SetFill(AdFormat::AppOpen, 0.0);
       }},
      {"consent=error,latency=0",
       [](SimulatedAdSettings& s) {
         s.consent = ConsentMode::Error;
         s.latency = 0.0;
       }},
      {"consent=not-required,auto-close=0", [](SimulatedAdSettings& s) { s.autoClose = 0.0; }},
      {" expiry = 2 , appopen-expiry=4 ",
       [](SimulatedAdSettings& s) {
         s.expiryHours = 2.0;
         s.appOpenExpiryHours = 4.0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = ParseAdSettings(c.text);
    // Reading the wrong alternative of a variant throws, so the kind is asserted first. The
    // streamed std::get runs only when the assertion fails, which is when the variant does hold
    // the string.
    ASSERT_TRUE(std::holds_alternative<SimulatedAdSettings>(parsed)) << std::get<std::string>(parsed);
    const auto& s = std::get<SimulatedAdSettings>(parsed);
    SimulatedAdSettings expected;
    c.expect(expected);
    // Compares the fills of all formats at once. For "fill-rewarded=0.5,fill=0.8" rewarded must
    // read 0.5 and the other formats 0.8, although the general fill comes later in the text.
    EXPECT_EQ(s.fill, expected.fill);
    EXPECT_EQ(s.latency, expected.latency);
    EXPECT_EQ(s.failOpen, expected.failOpen);
    EXPECT_EQ(s.consent, expected.consent);
    // No case changes this field, so it must stay at its default even under consent=error.
    EXPECT_EQ(s.consentError, expected.consentError);
    EXPECT_EQ(s.autoClose, expected.autoClose);
    EXPECT_EQ(s.expiryHours, expected.expiryHours);
    EXPECT_EQ(s.appOpenExpiryHours, expected.appOpenExpiryHours);
  }
}

TEST(AdSettings, TheDefaultsAreAReachableNetworkThatFillsEverythingInOneAndAHalfSeconds) {
  SimulatedAdSettings s;
  for (AdFormat f : engine::ads::kAdFormats) EXPECT_EQ(s.Fill(f), 1.0);
  EXPECT_EQ(s.latency, 1.5);
  EXPECT_EQ(s.failOpen, 0.0);
  EXPECT_EQ(s.consent, ConsentMode::NotRequired);
  EXPECT_FALSE(s.autoClose);
  EXPECT_EQ(s.expiryHours, 1.0);
  EXPECT_FALSE(s.appOpenExpiryHours) << "app-open ads do not expire on the network's side";
}

// The cases cover unknown keys and formats, values that are out of range or not plain numbers, a
// missing key or value, empty settings and a repeated key. Some are near misses: "inf" is refused
// although it is above 0, "4h" because of its trailing letter, and "fill=1," because the comma
// opens a second, empty setting. A wholly empty text is no fault and gives the defaults.
TEST(AdSettings, EveryFaultIsOneLineNamingTheKeyOrValue) {
  const struct {
    std::string text, error;
  } cases[] = {
      {"video=1",
       "\"video\" is not an ad setting (fill, fill-FORMAT, latency, fail-open, consent, auto-close, expiry, "
       "appopen-expiry)"},
      {"fill-video=1", "\"fill-video\": \"video\" is not an ad format (interstitial, rewarded, appopen, banner, mrec)"},
      {"fill=1.5", "fill=1.5: expected a probability from 0 to 1"},
      {"fill-rewarded=-0.1", "fill-rewarded=-0.1: expected a probability from 0 to 1"},
      {"fail-open=lots", "fail-open=lots: expected a probability from 0 to 1"},
      {"latency=-1", "latency=-1: expected seconds, 0 or more"},
      {"latency=inf", "latency=inf: expected seconds, 0 or more"},
      {"auto-close=soon", "auto-close=soon: expected seconds, 0 or more"},
      {"expiry=-2", "expiry=-2: expected hours, 0 or more"},
      {"appopen-expiry=4h", "appopen-expiry=4h: expected hours, 0 or more"},
      {"consent=maybe", "consent=maybe: expected not-required, required or error"},
      {"fill", "\"fill\" needs KEY=VALUE, as in fill=0.8"},
      {"latency=", "\"latency=\" needs KEY=VALUE, as in fill=0.8"},
      {"=2", "\"=2\" needs KEY=VALUE, as in fill=0.8"},
      {"fill=1,,latency=2", "an empty setting in \"fill=1,,latency=2\""},
      {"fill=1,", "an empty setting in \"fill=1,\""},
      {"latency=1,fill=1,latency=2", "\"latency\" is given twice"},
  };
  for (const auto& c : cases) {
    auto parsed = ParseAdSettings(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed), c.error) << c.text;
  }
}

}  // namespace
