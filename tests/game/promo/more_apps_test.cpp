/*
 * Drives the more-apps page end to end against a local test server: a test lays out server routes
 * and cached files, builds the page, lets engine time run, and then reads the rows, log lines,
 * files and opened links. One helper wires the objects and another reads back what a player would
 * see. What the first load needs has to be in place before the page is built, since the handler
 * asks for its descriptor within the first frame when there is no cache. The red value of an icon
 * tells which picture's bytes ended up on a row.
 */
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/promo/more_apps_handler.h"
#include "platform/url_opener.h"
#include "support/promo_run.h"

#include <gtest/gtest.h>

using game::MoreAppsHandler;

namespace {

// The two pictures differ only in red, so a 10 or a 20 in an expectation names the file a row's
// icon was decoded from.
const std::string red10 = pngOf(10, 0, 0);
const std::string red20 = pngOf(20, 0, 0);

// The page as a scene would hold it: the handler, its list with a row template and a content
// container, the page button, and (optionally) the fixed list.
struct Page {
    MoreAppsHandler* handler = nullptr;
    game::MoreAppsScrollController* list = nullptr;
    eng::GameObject* content = nullptr;
    eng::GameObject* button = nullptr;
};

// The returned pointers own nothing, so a Page may be used only while its run is alive. The fixed
// list is moved into the loader and is simply dropped when loader is false.
Page buildPage(PromoRun& run, const std::string& descriptorPath, std::vector<game::ItemElement> fixed,
               bool loader)
{
    Page page;
    eng::Engine::BuildScope scope(run.engine);
    auto& object = run.engine.create("MoreApps");
    page.button = &run.engine.create("MoreGamesButton");
    auto& button = page.button->add<eng::Button>();
    page.content = &run.engine.create("Content", &object);
    auto& fitter = page.content->add<eng::ContentSizeFitter>();
    page.list = &object.add<game::MoreAppsScrollController>();
    page.list->_fitter = &fitter;
    // Each call makes a fresh row whose view points at that row's own child objects. The row has
    // no parent here; finished rows turn up under the content container, which is where the tests
    // look for them.
    page.list->_itemTemplate = [](eng::Engine& engine) -> eng::GameObject& {
        auto& row = engine.create("Row");
        auto& view = row.add<game::ItemView>();
        view.icon = &engine.create("Icon", &row).add<eng::Image>();
        view.appName = &engine.create("Name", &row).add<eng::Text>();
        view.btn = &engine.create("Button", &row).add<eng::Button>();
        return row;
    };
    if (loader) {
        object.add<game::ItemLoader>().AndroidApps = std::move(fixed);
    }
    // Added after the list and the loader, so both are already on the object the handler shares
    // with them.
    page.handler = &object.add<MoreAppsHandler>();
    page.handler->logOn = true;
    page.handler->configFileUrl = run.server.url(descriptorPath);
    page.handler->_moreAppsBtn = &button;
    page.handler->storeHost = "store.test";
    return page;
}

// The live rows (those not waiting for their deferred destroy): name and icon's red.
std::vector<std::pair<std::string, int>> rows(const Page& page)
{
    // Replaced rows can still be among the children for a while, and counting them would show old
    // and new rows together after a rebuild. An icon without a readable picture comes back as -1.
    std::vector<std::pair<std::string, int>> found;
    for (const auto& row : page.content->children()) {
        if (!row->destroyPending()) {
            auto* view = row->get<game::ItemView>();
            found.emplace_back(view->appName->text, redOf(view->icon->sprite));
        }
    }
    return found;
}

using Rows = std::vector<std::pair<std::string, int>>;

} // namespace

TEST(MoreAppsPage, RowsComeFromTheFixedListThenFromTheDescriptorOnceAnIconIsThere)
{
    PromoRun run;
    // An empty sprite has no pixels to read, so fixed rows show -1 and cannot be mistaken for a
    // downloaded icon's 10 or 20.
    auto fixedIcon = std::make_shared<eng::Sprite>();
    run.server.serve("/a.png", red10);
    run.server.serve("/b.png", red20);
    run.server.serve("/us.png", red10);
    // Of these four elements only Aqua and Bloom can become rows: Us is the running app and
    // Broken's icon answers 404. The positions 0 to 3 are also the icon file numbers, so file 3 is
    // expected below with a gap at 2.
    run.serveDescriptor("/more.json", 1,
                        {{"Aqua", "/a.png", "com.maker.aqua"},
                         {"Us", "/us.png", PromoRun::runningApp},
                         {"Broken", "/status/404", "com.maker.broken"},
                         {"Bloom", "/b.png", "com.maker.bloom"}});
    Page page = buildPage(run, "/more.json",
                          {{fixedIcon, "Fixed One", "com.maker.one"},
                           {fixedIcon, "Ourselves", PromoRun::runningApp},
                           {fixedIcon, "Fixed Two", "com.maker.two"}},
                          true);
    run.frames(1); // the first frame
    EXPECT_EQ(rows(page), (Rows{{"Fixed One", -1}, {"Fixed Two", -1}})) << "no row for the running app";
    EXPECT_TRUE(page.button->activeSelf());
    EXPECT_TRUE(MoreAppsHandler::_updatesChecked) << "no cache: it asks for the descriptor at once";
    run.advance(0.15);
    EXPECT_EQ(page.handler->gameObject().get<game::ItemLoader>(), nullptr) << "the loader goes after 0.1 s";

    run.settle();
    EXPECT_TRUE(run.logged("MoreAppsPage: First time file load"));
    EXPECT_EQ(rows(page), (Rows{{"Aqua", 10}, {"Bloom", 20}}));
    EXPECT_EQ(page.list->ItemCount(), 2);
    EXPECT_TRUE(run.logged("MoreAppsPage: Failded to load image"));
    // Every element is kept when reading, so icon numbers follow the document's list.
    EXPECT_EQ(page.handler->_currentDesc->Items.size(), 4u);
    EXPECT_EQ(run.read("MoreAppIcon_1.png"), red10) << "the running app's icon is still fetched";
    EXPECT_FALSE(run.exists("MoreAppIcon_2.png"));
    EXPECT_EQ(run.read("MoreAppIcon_3.png"), red20);

    // The fixed rows may still be waiting for their destroy ahead of the new ones, so the first
    // live row is searched for instead of taking the front child.
    eng::GameObject* first = nullptr;
    for (const auto& row : page.content->children()) {
        if (!row->destroyPending()) {
            first = row.get();
            break;
        }
    }
    ASSERT_NE(first, nullptr);
    first->get<game::ItemView>()->btn->click();
    EXPECT_EQ(platform::UrlOpener::of(run.engine).openedUrls().back(),
              "https://store.test/store/apps/details?id=com.maker.aqua");
}

TEST(MoreAppsPage, WithoutLoaderOrCacheTheButtonWaitsForADescriptorRow)
{
    PromoRun run;
    run.serveDescriptor("/more.json", 1, {{"Us", "/us.png", PromoRun::runningApp}});
    run.server.serve("/us.png", red10);
    Page page = buildPage(run, "/more.json", {}, false);
    run.frames(1);
    // The button follows the rows: with no loader and no cache there is none yet, so it is hidden
    // until one exists.
    EXPECT_FALSE(page.button->activeSelf());
    run.settle();
    EXPECT_TRUE(rows(page).empty()) << "the only app is the running one";
    EXPECT_FALSE(page.button->activeSelf());

    // A newer descriptor with another app rebuilds the rows and shows the button.
    run.serveDescriptor("/more.json", 2,
                        {{"Us", "/us.png", PromoRun::runningApp}, {"Aqua", "/a.png", "com.x y&z"}});
    run.server.serve("/a.png", red20);
    // The check is called by hand because the page's own one has already run for version 1.
    // Version 2 is above that, so the rows are rebuilt.
    page.handler->checkForUpdates();
    run.settle();
    EXPECT_EQ(rows(page), (Rows{{"Aqua", 20}}));
    EXPECT_TRUE(page.button->activeSelf());
    auto& row = *page.content->children().back();
    // This id holds a space and an ampersand, which have to leave as %20 and %26; a bare ampersand
    // would end the id parameter early.
    row.get<game::ItemView>()->btn->click();
    EXPECT_EQ(platform::UrlOpener::of(run.engine).openedUrls().back(),
              "https://store.test/store/apps/details?id=com.x%20y%26z");
}

TEST(MoreAppsPage, AFixedListOfOnlyTheRunningAppMakesNoRowAndStillDropsTheLoader)
{
    PromoRun run;
    // The descriptor route answers 404, so the fixed list is the only possible source of rows, and
    // its one entry is the running app.
    Page page = buildPage(run, "/status/404", {{nullptr, "Ourselves", PromoRun::runningApp}}, true);
    run.frames(1);
    EXPECT_EQ(page.list->ItemCount(), 0);
    EXPECT_FALSE(page.button->activeSelf());
    run.settle();
    EXPECT_EQ(page.handler->gameObject().get<game::ItemLoader>(), nullptr);
    EXPECT_TRUE(run.logged("MoreAppsPage: WWW error: HTTP 404 Not Found"));
    EXPECT_FALSE(page.button->activeSelf());
}

TEST(MoreAppsPage, WithACacheOfflineAppsWithCachedIconsGetRowsAndMissingOnesFail)
{
    PromoRun run;
    run.write("Orvane_MoreApps.json", run.descriptor(3, {{"Aqua", "/gone-a.png", "com.maker.aqua"},
                                                         {"Bloom", "/gone-b.png", "com.maker.bloom"}}));
    // Icon files are numbered by position, so file 1 gives Bloom its picture and leaves Aqua
    // without one. Aqua's route is not served either, so its row cannot be recovered by a
    // download.
    run.write("MoreAppIcon_1.png", red20);
    // The served version equals the cached 3, so the refresh ends at the version check and the
    // empty list it carries does not wipe the rows.
    run.serveDescriptor("/more.json", 3, {});
    Page page = buildPage(run, "/more.json", {}, false);
    run.settle();
    EXPECT_EQ(rows(page), (Rows{{"Bloom", 20}}));
    EXPECT_TRUE(run.logged("MoreAppsPage: WWW error: HTTP 404 Not Found"));
    EXPECT_TRUE(run.logged("MoreAppsPage: Failded to load image"));
    EXPECT_TRUE(run.logged("MoreAppsPage: Downloaded version is not new."));
}

// A cached icon that does not decode counts as missing: the other apps keep their rows, the icon is
// fetched again and the refresh still asks for a newer descriptor.
TEST(MoreAppsPage, ACachedIconThatDoesNotDecodeIsFetchedAgain)
{
    // Three ways a file can exist without being a picture: wrong bytes, no bytes, and a valid
    // start that stops halfway. A test for existence alone would accept all three as cached.
    const std::pair<const char*, std::string> damaged[] = {
        {"garbage", "this is not an image"},
        {"empty", ""},
        {"cut short", red10.substr(0, red10.size() / 2)},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        PromoRun run;
        run.write("Orvane_MoreApps.json", run.descriptor(3, {{"Aqua", "/a.png", "com.maker.aqua"},
                                                             {"Bloom", "/gone-b.png", "com.maker.bloom"}}));
        run.write("MoreAppIcon_0.png", bytes);
        run.write("MoreAppIcon_1.png", red20);
        // Only Aqua's icon is served. A request for Bloom's would fail and be logged, so the count
        // of 0 failed loads below also shows that the good cached icon was used as it was.
        run.server.serve("/a.png", red10);
        run.serveDescriptor("/more.json", 3, {});
        Page page = buildPage(run, "/more.json", {}, false);
        run.settle();
        EXPECT_EQ(rows(page), (Rows{{"Aqua", 10}, {"Bloom", 20}}));
        // The downloaded bytes replace the damaged file on disk and not just the picture in
        // memory.
        EXPECT_EQ(run.read("MoreAppIcon_0.png"), red10);
        EXPECT_EQ(run.logged("MoreAppsPage: Failded to load image"), 0);
        EXPECT_TRUE(page.button->activeSelf());
        EXPECT_TRUE(run.logged("MoreAppsPage: Downloaded version is not new.")) << "the refresh went on";
    }
}
