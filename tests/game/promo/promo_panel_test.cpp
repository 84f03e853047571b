/*
 * Runs the two promo panels, mostly the cross-promo one, against a local server and a folder of
 * cached files, and checks which picture and link they show, what they store and what they log. A
 * test prepares routes, cache, the stored gate and reachability first and adds the panel
 * afterwards, because adding it already starts the work. From then on engine time drives both the
 * downloads and the two-second rotation. Picture and cache are tied by number: icon file n belongs
 * to the nth kept item, and the red value of the shown sprite tells which file was decoded.
 */
#include "engine/ui/image.h"
#include "game/promo/promo_panel.h"
#include "platform/network.h"
#include "platform/url_opener.h"
#include "support/promo_run.h"

#include <gtest/gtest.h>
#include <set>

using game::NativeAdsHandler;
using game::SelfCrossPromotionHandler;

namespace {

const std::string red10 = pngOf(10, 0, 0);
const std::string red20 = pngOf(20, 0, 0);
// Belongs to the running app's icon, whose route must not be asked at all, so a 30 on the panel
// would be wrong.
const std::string red30 = pngOf(30, 0, 0);

// Two apps (icons red 10 and red 20) as cached by an earlier run of the cross-promo panel.
void cacheTwoApps(PromoRun& run, int version)
{
    // The routes serve the same bytes as the cached files, so a repeated download would not show
    // in the files. Tests that care about it count requests instead.
    run.server.serve("/a.png", red10);
    run.server.serve("/b.png", red20);
    run.write("Orvane_SelfCrossPromo.json",
              run.descriptor(version,
                             {{"Aqua", "/a.png", "com.maker.aqua"}, {"Bloom", "/b.png", "com.maker.bloom"}}));
    run.write("SelfCrossPromo_0.png", red10);
    run.write("SelfCrossPromo_1.png", red20);
}

// Gives -1 while the panel has no picture yet.
int shownRed(const game::PromoPanel& panel)
{
    return redOf(panel.PromoImage->sprite);
}

// Counts by channel as well as by prefix, so a debug line from a refresh is not mixed up with an
// error that begins the same way. Searching backwards from position 0 matches only at the very
// start of the text.
int linesStartingWith(PromoRun& run, const std::string& prefix, eng::LogChannel channel)
{
    int count = 0;
    for (const auto& line : run.engine.log().lines()) {
        count += line.channel == channel && line.text.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(CrossPromoPanel, FirstOnlineEnableStoresTheGateDownloadsDescriptorAndIconsThenShowsAnApp)
{
    PromoRun run;
    run.server.serve("/a.png", red10);
    run.server.serve("/r.png", red30);
    run.server.serve("/b.png", red20);
    run.serveDescriptor("/promo.json", 1,
                        {{"Aqua", "/a.png", "com.maker.aqua"},
                         {"Us", "/r.png", PromoRun::runningApp},
                         {"Bloom", "/b.png", "com.maker.bloom"}});
    auto& panel = run.add<SelfCrossPromotionHandler>("/promo.json");
    // The gate is written as soon as the panel is added. Later tests show its use: an offline
    // device with the gate rotates its cache, and one without it does nothing.
    EXPECT_EQ(run.engine.settings().getInt("PanelAds", -1), 1);
    EXPECT_FALSE(run.engine.settings().hasKey("NativeAdsHandle")) << "the other panel's gate stays untouched";
    // The flag is held per panel class, so a check by one panel does not count as a check by the
    // other.
    EXPECT_TRUE(SelfCrossPromotionHandler::_updatesChecked);
    EXPECT_FALSE(NativeAdsHandler::_updatesChecked);

    // Waits for the first picture and not for a fixed time, because the checks below describe the
    // state at that moment, when both icon downloads have to be finished.
    ASSERT_TRUE(run.runUntil([&] { return panel.PromoImage->sprite != nullptr; }));
    EXPECT_TRUE(run.logged("SelfCrossPromo: First time file load"));
    // The file has to hold the text as served, running app included: the filter works on the items
    // in memory and leaves the stored descriptor whole.
    EXPECT_EQ(run.read("Orvane_SelfCrossPromo.json"),
              run.descriptor(1, {{"Aqua", "/a.png", "com.maker.aqua"},
                                 {"Us", "/r.png", PromoRun::runningApp},
                                 {"Bloom", "/b.png", "com.maker.bloom"}}));
    // The running app is counted but not kept: the kept apps' icons are files 0 and 1.
    ASSERT_TRUE(panel._currentDesc);
    EXPECT_EQ(panel._currentDesc->AppsCount, 3);
    EXPECT_EQ(panel._currentDesc->Items.size(), 2u);
    EXPECT_EQ(run.read("SelfCrossPromo_0.png"), red10);
    // Bloom is third in the text but second among the kept items, so its file is number 1. The
    // more-apps page keeps every element and would give it number 2.
    EXPECT_EQ(run.read("SelfCrossPromo_1.png"), red20);
    EXPECT_FALSE(run.exists("SelfCrossPromo_2.png"));
    EXPECT_EQ(run.server.requests("/r.png"), 0);
    EXPECT_EQ(run.server.requests("/a.png") + run.server.requests("/b.png"), 2)
        << "both icons before the pick";

    // The pick is random, so either app is right, but picture and link have to belong to the same
    // one.
    int red = shownRed(panel);
    ASSERT_TRUE(red == 10 || red == 20) << red;
    EXPECT_EQ(panel.link, red == 10 ? "com.maker.aqua" : "com.maker.bloom");
    panel.GoToLink();
    EXPECT_EQ(platform::UrlOpener::of(run.engine).openedUrls().back(), "market://details?id=" + *panel.link);
    EXPECT_FALSE(run.exists("Orvane_NativeAds.json"));
}

TEST(CrossPromoPanel, ADeviceNeverOnlineWithThePanelStaysDormant)
{
    PromoRun run;
    // The cache is complete, so an empty picture can only come from the missing gate and not from
    // missing files.
    cacheTwoApps(run, 1);
    platform::Network::of(run.engine).setReachable(false);
    auto& panel = run.add<SelfCrossPromotionHandler>("/promo.json");
    run.advance(5.0);
    EXPECT_FALSE(run.engine.settings().hasKey("PanelAds"));
    EXPECT_EQ(panel.PromoImage->sprite, nullptr);
    EXPECT_FALSE(panel._currentDesc) << "the cache is not even read";
    // Nothing has been picked, yet a store page still opens, for an id that belongs to neither of
    // the cached apps.
    panel.GoToLink();
    EXPECT_EQ(platform::UrlOpener::of(run.engine).openedUrls().back(),
              "market://details?id=com.quendor.starlane.arcade");
}

TEST(CrossPromoPanel, OfflineWithACacheItRotatesEveryTwoSecondsAndSendsNoRequest)
{
    PromoRun run;
    cacheTwoApps(run, 1);
    // Stands for an earlier run that was online; without it the panel would stay dormant here.
    run.engine.settings().setInt("PanelAds", 1);
    platform::Network::of(run.engine).setReachable(false);
    // A fixed seed makes the picks repeatable, so that both apps are sure to come up within the 20
    // seconds.
    run.engine.random().seed(7);
    auto& panel = run.add<SelfCrossPromotionHandler>("/promo.json");
    std::set<int> shown;
    int refreshes = 0;
    std::shared_ptr<const eng::Sprite> last;
    for (int second = 0; second < 20; ++second) {
        run.advance(1.0);
        // A refresh is recognised by a new sprite pointer, so picking the same app twice still
        // counts. Holding the previous sprite in last keeps it alive, which stops a new sprite
        // from getting the same address and going unnoticed.
        if (panel.PromoImage->sprite != last) {
            ++refreshes;
            last = panel.PromoImage->sprite;
        }
        shown.insert(shownRed(panel));
        EXPECT_EQ(panel.link, shownRed(panel) == 10 ? "com.maker.aqua" : "com.maker.bloom");
    }
    EXPECT_EQ(shown, (std::set<int>{10, 20}));
    // Refreshes at 0, 2, 4 and so on up to 18 seconds make 10, and the limit of 9 leaves one to
    // spare.
    EXPECT_GE(refreshes, 9) << "every refresh decodes the picked icon again";
    EXPECT_EQ(run.server.requests(), 0);
    EXPECT_FALSE(SelfCrossPromotionHandler::_updatesChecked);
}

TEST(CrossPromoPanel, OnlyANewerVersionReplacesTheCacheAndItsFewerAppsDropTheExtraIcons)
{
    struct Case {
        int served;
        bool applied;
    };
    // The cached version is 5, so the cases sit on the boundary: an equal version is not newer, 4
    // is older, and 6 is the lowest that is applied.
    for (auto [served, applied] : {Case{5, false}, Case{4, false}, Case{6, true}}) {
        SCOPED_TRACE("served version " + std::to_string(served));
        PromoRun run;
        // Five old apps against three new ones leave icon files 3 and 4 without an item after the
        // update, which is what the deletion is checked on.
        std::vector<PromoApp> five;
        for (int i = 0; i < 5; ++i) {
            std::string icon = "/old" + std::to_string(i) + ".png";
            run.server.serve(icon, red10);
            five.push_back({"Old", icon, "com.maker.old" + std::to_string(i)});
            run.write("SelfCrossPromo_" + std::to_string(i) + ".png", red10);
        }
        std::string cached = run.descriptor(5, five);
        run.write("Orvane_SelfCrossPromo.json", cached);
        // New icons are red 20 and old ones red 10, so a file's bytes show whether it was fetched
        // again.
        run.server.serve("/n0.png", red20);
        run.server.serve("/n1.png", red20);
        run.server.serve("/n2.png", red20);
        run.serveDescriptor("/promo.json", served,
                            {{"N0", "/n0.png", "com.maker.n0"},
                             {"N1", "/n1.png", "com.maker.n1"},
                             {"N2", "/n2.png", "com.maker.n2"}});
        run.engine.settings().setInt("PanelAds", 1);
        auto& panel = run.add<SelfCrossPromotionHandler>("/promo.json");
        run.settle();

        EXPECT_EQ(run.server.requests("/promo.json"), 1);
        if (applied) {
            EXPECT_EQ(run.read("Orvane_SelfCrossPromo.json"),
                      run.descriptor(6, {{"N0", "/n0.png", "com.maker.n0"},
                                         {"N1", "/n1.png", "com.maker.n1"},
                                         {"N2", "/n2.png", "com.maker.n2"}}));
            EXPECT_FALSE(run.exists("SelfCrossPromo_3.png"));
            EXPECT_FALSE(run.exists("SelfCrossPromo_4.png"));
            // Files 0 to 2 existed before the update, so fetching only what is missing would leave
            // red 10 in them. A new version has to fetch each kept icon again, because a number
            // may now stand for another app.
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(run.read("SelfCrossPromo_" + std::to_string(i) + ".png"), red20)
                    << "forced re-download";
                EXPECT_EQ(run.server.requests("/n" + std::to_string(i) + ".png"), 1);
            }
            EXPECT_EQ(panel._currentDesc->Version, 6);
        } else {
            EXPECT_TRUE(run.logged("SelfCrossPromo: Downloaded version is not new."));
            EXPECT_EQ(run.read("Orvane_SelfCrossPromo.json"), cached);
            for (int i = 0; i < 5; ++i) {
                EXPECT_TRUE(run.exists("SelfCrossPromo_" + std::to_string(i) + ".png"));
            }
            // The one request is for the descriptor itself.
            EXPECT_EQ(run.server.requests(), 1) << "no icon is fetched";
            EXPECT_EQ(panel._currentDesc->Version, 5);
        }
    }
}

TEST(CrossPromoPanel, AnUnforcedRefreshFetchesOnlyTheMissingIcons)
{
    PromoRun run;
    cacheTwoApps(run, 1);
    std::filesystem::remove(run.folder / "SelfCrossPromo_1.png");
    run.engine.settings().setInt("PanelAds", 1);
    // The served version equals the cached 1, so its empty list is not taken over and the missing
    // icon is looked up in the cached descriptor.
    run.serveDescriptor("/promo.json", 1, {});
    run.add<SelfCrossPromotionHandler>("/promo.json");
    run.settle();
    EXPECT_EQ(run.server.requests("/a.png"), 0);
    EXPECT_EQ(run.server.requests("/b.png"), 1);
    EXPECT_EQ(run.read("SelfCrossPromo_1.png"), red20);
}

// The newer descriptor names only the running app: no item is left, but its AppsCount of 1 keeps
// icon file 0. The cross-promo panel keeps its picture and link; the native-ad panel reads icon 0
// before the failing Id lookup and shows it at every refresh, with the link of the last applied pick.
TEST(PromoPanels, ADescriptorNamingOnlyTheRunningAppLeavesNoItemToPick)
{
    struct Case {
        bool native;
        const char* prefix;
    };
    for (auto [native, prefix] : {Case{false, "SelfCrossPromo: "}, Case{true, "NativeAds: "}}) {
        SCOPED_TRACE(prefix);
        PromoRun run;
        std::string file = native ? "NativeAds" : "SelfCrossPromo";
        run.write("Orvane_" + file + ".json", run.descriptor(1, {{"Bloom", "/b.png", "com.maker.bloom"},
                                                                 {"Aqua", "/a.png", "com.maker.aqua"}}));
        // At this point file 0 is Bloom's and file 1 is Aqua's. After the update file 0 still
        // holds Bloom's old picture, because the running app's icon is not requested.
        run.write(file + "_0.png", red20);
        run.write(file + "_1.png", red10);
        run.serveDescriptor("/promo.json", 2, {{"Us", "/r.png", PromoRun::runningApp}});
        run.engine.settings().setInt(native ? "NativeAdsHandle" : "PanelAds", 1);
        // A seed whose first pick is the second app (Aqua, red 10), so the two outcomes differ.
        run.engine.random().seed(3);
        // The cast gives both branches of the conditional a common type, which the two handler
        // classes do not have on their own. The checks below can then run on either panel through
        // its base.
        game::PromoPanel& panel =
            native ? static_cast<game::PromoPanel&>(run.add<NativeAdsHandler>("/promo.json"))
                   : run.add<SelfCrossPromotionHandler>("/promo.json");
        // After the update only red 20 is left on disk, so the two panels can be told apart only
        // if the first pick was red 10.
        ASSERT_EQ(shownRed(panel), 10) << "pick another seed";
        ASSERT_EQ(panel.link, "com.maker.aqua");
        run.settle();
        ASSERT_EQ(panel._currentDesc->Version, 2);
        EXPECT_TRUE(panel._currentDesc->Items.empty());
        EXPECT_TRUE(run.exists(file + "_0.png"));
        EXPECT_FALSE(run.exists(file + "_1.png"));
        EXPECT_EQ(run.server.requests("/r.png"), 0);

        // Counted from here so that lines logged before or during the update are left out. The
        // next six seconds hold three refreshes, two seconds apart.
        int failures = linesStartingWith(run, prefix, eng::LogChannel::Debug);
        run.advance(6.0);
        EXPECT_GE(linesStartingWith(run, prefix, eng::LogChannel::Debug), failures + 3)
            << "the failure is logged at each refresh";
        EXPECT_EQ(shownRed(panel), native ? 20 : 10);
        EXPECT_EQ(panel.link, "com.maker.aqua");
    }
}

// Each route misbehaves on purpose. The cached descriptor and icons stay as they were and are still
// shown, and the failure is logged with the panel's prefix.
TEST(CrossPromoPanel, AMisbehavingDescriptorRouteLeavesTheCacheAndThePictureAlone)
{
    struct Case {
        const char* path;
        const char* body;   // served at the path when set
        const char* logged; // start of the line logged
    };
    // The first eight routes fail in the transfer and log a WWW error. The other five arrive whole
    // and are turned down later: three in parsing, and two at the version check, where an unusable
    // number has been read as 0 and 0 is not above the cached 5.
    const Case cases[] = {
        {"/status/404", nullptr, "SelfCrossPromo: WWW error: HTTP 404"},
        {"/status/500", nullptr, "SelfCrossPromo: WWW error: HTTP 500"},
        {"/stall", nullptr, "SelfCrossPromo: WWW error: "},
        {"/drip", nullptr, "SelfCrossPromo: WWW error: "},
        {"/cut", nullptr, "SelfCrossPromo: WWW error: "},
        {"/huge", nullptr, "SelfCrossPromo: WWW error: the response is larger than"},
        {"/to-file", nullptr, "SelfCrossPromo: WWW error: "},
        {"/loop", nullptr, "SelfCrossPromo: WWW error: "},
        {"/truncated.json", R"({"Version": 9, "AppsList-Android": [{"AppTitle": "X", "Ic)",
         "SelfCrossPromo: Error parsing downloaded descriptor file"},
        {"/wrong-shape.json", R"({"Version": 9, "AppsList-Android": "none"})",
         "SelfCrossPromo: Error parsing downloaded descriptor file"},
        {"/empty.json", "", "SelfCrossPromo: Error parsing downloaded descriptor file"},
        {"/huge-version.json", R"({"Version": 99999999999, "AppsList-Android": []})",
         "SelfCrossPromo: Downloaded version is not new."},
        {"/text-version.json", R"({"Version": "nine", "AppsList-Android": []})",
         "SelfCrossPromo: Downloaded version is not new."},
    };
    for (const Case& route : cases) {
        SCOPED_TRACE(route.path);
        PromoRun run;
        // Version 5 is below the 9 written in the broken bodies, so one of them would pass as
        // newer if parsing let it through.
        cacheTwoApps(run, 5);
        std::string cached = run.read("Orvane_SelfCrossPromo.json");
        if (route.body != nullptr) {
            run.server.serve(route.path, route.body, "application/json");
        }
        run.engine.settings().setInt("PanelAds", 1);
        auto& panel = run.add<SelfCrossPromotionHandler>(route.path);
        run.settle();

        // An untouched cache would also be found if nothing had been requested, so this makes sure
        // the route was really tried.
        EXPECT_GE(run.server.requests(route.path), 1);
        bool found = false;
        for (const auto& line : run.engine.log().lines()) {
            found = found || line.text.rfind(route.logged, 0) == 0;
        }
        EXPECT_TRUE(found) << "no line starting with " << route.logged;
        EXPECT_EQ(run.read("Orvane_SelfCrossPromo.json"), cached);
        EXPECT_EQ(run.read("SelfCrossPromo_0.png"), red10);
        EXPECT_EQ(run.read("SelfCrossPromo_1.png"), red20);
        EXPECT_TRUE(shownRed(panel) == 10 || shownRed(panel) == 20);
        EXPECT_EQ(panel._currentDesc->Version, 5);
        for (const auto& entry : std::filesystem::directory_iterator(run.folder)) {
            EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos)
                << "a write left behind";
        }
    }
}

TEST(CrossPromoPanel, IconsThatFailToDownloadOrAreNoImagesKeepTheGoodCachedOnes)
{
    PromoRun run;
    // One failing route for each item; the position in this array is also the item's icon number.
    const char* routes[] = {"/not-image.png", "/status/404", "/cut", "/huge", "/to-file", "/stall"};
    std::vector<PromoApp> apps;
    std::vector<PromoApp> old;
    for (int i = 0; i < 6; ++i) {
        apps.push_back({"Bad", routes[i], "com.maker.bad" + std::to_string(i)});
        old.push_back({"Old", "/old.png", "com.maker.bad" + std::to_string(i)});
        // Even files hold red 10 and odd ones red 20, so an icon written under a neighbour's
        // number would show.
        run.write("SelfCrossPromo_" + std::to_string(i) + ".png", i % 2 == 0 ? red10 : red20);
    }
    // This answer arrives complete, so only decoding it can tell that it is no picture. That is
    // why icon 0 has an error line of its own.
    run.server.serve("/not-image.png", "<html><body>Sorry, not an icon</body></html>", "text/html");
    run.write("Orvane_SelfCrossPromo.json", run.descriptor(1, old));
    // Version 2 against the cached 1 forces all six icons to be requested. At an equal version the
    // existing files would keep these routes from being asked.
    run.serveDescriptor("/promo.json", 2, apps);
    run.engine.settings().setInt("PanelAds", 1);
    auto& panel = run.add<SelfCrossPromotionHandler>("/promo.json");
    run.settle();

    ASSERT_EQ(panel._currentDesc->Version, 2) << "the descriptor itself is good";
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(run.read("SelfCrossPromo_" + std::to_string(i) + ".png"), i % 2 == 0 ? red10 : red20)
            << routes[i];
        EXPECT_EQ(run.server.requests(routes[i]), 1) << routes[i];
    }
    EXPECT_GE(run.logged("SelfCrossPromo: Failded to load image"), 6);
    EXPECT_EQ(linesStartingWith(run, "SelfCrossPromo: Icon 0 is not an image", eng::LogChannel::Error), 1);
    EXPECT_TRUE(shownRed(panel) == 10 || shownRed(panel) == 20) << "a cached icon is still shown";
}

TEST(CrossPromoPanel, AnIdFullOfUrlAndShellCharactersIsPercentEncodedInTheStoreLink)
{
    PromoRun run;
    const std::string id = "com.x&y=1 2;$(rm -rf ~)|`id`'\"#?/%";
    run.server.serve("/a.png", red10);
    run.serveDescriptor("/promo.json", 1, {{"Odd", "/a.png", id}});
    auto& panel = run.add<SelfCrossPromotionHandler>("/promo.json");
    ASSERT_TRUE(run.runUntil([&] { return panel.PromoImage->sprite != nullptr; }));
    // The link keeps the raw id, and encoding happens only when the store address is built.
    // Letters, digits, dot, hyphen and tilde pass unchanged, a space becomes %20 and the percent
    // sign itself %25, so the whole id stays one parameter value.
    EXPECT_EQ(panel.link, id);
    panel.GoToLink();
    EXPECT_EQ(platform::UrlOpener::of(run.engine).openedUrls().back(),
              "market://details?id=com.x%26y%3D1%202%3B%24%28rm%20-rf%20~%29%7C%60id%60%27%22%23%3F%2F%25");
}

TEST(CrossPromoPanel, OfflineAMissingIconFailsAtEveryRefreshWithoutARequest)
{
    PromoRun run;
    cacheTwoApps(run, 1);
    std::filesystem::remove(run.folder / "SelfCrossPromo_0.png");
    run.engine.settings().setInt("PanelAds", 1);
    platform::Network::of(run.engine).setReachable(false);
    auto& panel = run.add<SelfCrossPromotionHandler>("/promo.json");
    run.advance(5.0);
    // The count does not depend on the random pick: the missing icon is reported once per refresh
    // whichever app is chosen.
    EXPECT_EQ(run.logged("SelfCrossPromo: Failded to load image"), 3) << "at 0, 2 and 4 seconds";
    EXPECT_EQ(run.server.requests(), 0) << "the icon step ends at once without a network";
    EXPECT_FALSE(run.exists("SelfCrossPromo_0.png"));
    // The panel is still empty if all the picks so far fell on the app without a file, so -1 is
    // allowed beside Bloom's 20.
    EXPECT_TRUE(shownRed(panel) == -1 || shownRed(panel) == 20) << "only the cached icon can be shown";
}

TEST(CrossPromoPanel, ARejectedCacheFileStopsThePanelWithoutAnUpdateRequest)
{
    PromoRun run;
    run.write("Orvane_SelfCrossPromo.json", "{\"Version\": 3, \"AppsList-Android\": ");
    // Version 4 is newer than the 3 in the cached text, and both gate and network are there, so
    // the absence of a request comes from the unreadable cache alone.
    run.serveDescriptor("/promo.json", 4, {});
    run.engine.settings().setInt("PanelAds", 1);
    run.add<SelfCrossPromotionHandler>("/promo.json");
    // Three seconds would hold the refreshes at 0 and 2, so a single line for each failure shows
    // that the panel has stopped and does not try again.
    run.advance(3.0);
    EXPECT_EQ(run.logged("SelfCrossPromo: Json parse error"), 1);
    EXPECT_EQ(run.logged("SelfCrossPromo: desciptor is NULL"), 1);
    EXPECT_EQ(run.server.requests(), 0);
}
