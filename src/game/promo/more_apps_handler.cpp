/*
 * Fills a page with rows of apps, each opening its app's store page when pressed. The start puts
 * up the scene's fixed rows, then either loads the cached descriptor and runs updateUI or, with no
 * descriptor file, checks for updates. updateUI takes icons from the cache or downloads them, and
 * clears the older rows only when it has an icon to show. Both sources leave out the running app.
 */
#include "game/promo/more_apps_handler.h"

#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/promo/sequence_with_data.h"
#include "platform/url_opener.h"

namespace game {

namespace {
constexpr float loaderLifetime = 0.1f;
}

void MoreAppsScrollController::AddItem(const ItemContainer& item)
{
    eng::GameObject& copy = engine().instantiate(_itemTemplate);
    auto* view = copy.get<ItemView>();
    if (view == nullptr) {
        // The copy already exists at this point, so it is destroyed before the failure is raised;
        // otherwise a stray row would remain.
        engine().destroy(copy);
        throw eng::Failure("the row template has no ItemView");
    }
    view->btn->onClick(item.btnAction);
    view->appName->text = item.appName;
    view->icon->sprite = item.sprite;
    copy.setParent(&_fitter->gameObject(), true);
    copy.setLocalScale({1.0f, 1.0f, 1.0f});
    ++_itemCount;
}

void MoreAppsScrollController::ClearList()
{
    _itemCount = 0;
    eng::GameObject& container = _fitter->gameObject();
    for (const auto& row : container.children()) {
        engine().destroy(*row);
    }
}

MoreAppsScrollController& MoreAppsHandler::list()
{
    auto* controller = gameObject().get<MoreAppsScrollController>();
    if (controller == nullptr) {
        throw eng::Failure("the more-apps page has no MoreAppsScrollController");
    }
    return *controller;
}

void MoreAppsHandler::showButtonIfFilled()
{
    if (list().ItemCount() >= 1) {
        _moreAppsBtn->gameObject().setActive(true);
    }
}

void MoreAppsHandler::onStart()
{
    // Must come before any rows are added: showButtonIfFilled can only show the button, not hide
    // it.
    _moreAppsBtn->gameObject().setActive(false);
    loadStaticItems();
    if (cache().ConfigFileExists()) {
        loadConfig();
        start(updateUI(false));
    } else {
        checkForUpdates();
    }
    info("data path: " + cache().GetSettingsFilePath().string());
}

void MoreAppsHandler::loadStaticItems()
{
    auto* loader = gameObject().get<ItemLoader>();
    if (loader == nullptr) {
        return;
    }
    MoreAppsScrollController& rows = list();
    std::string running = runningAppId();
    for (const ItemElement& app : loader->AndroidApps) {
        if (app.AppId != running) {
            rows.AddItem({app.AppIcon, app.AppName, getBtnAction(app.AppId)});
        }
    }
    showButtonIfFilled();
    // A handle is captured, not the raw pointer, because the loader may be gone when the timer
    // fires; the test below then skips the destroy.
    eng::Handle<eng::Component> doomed(loader);
    invoke(loaderLifetime, [this, doomed] {
        if (doomed) {
            engine().destroy(*doomed);
        }
    });
}

std::function<void()> MoreAppsHandler::getBtnAction(const std::string& id)
{
    std::string url = "https://" + storeHost + "/store/apps/details?id=" + platform::percentEncode(id);
    // The action keeps the engine pointer and its own copy of the address, so a press does not
    // reach back into this handler.
    eng::Engine* owner = &engine();
    return [owner, url] { platform::UrlOpener::of(*owner).open(url); };
}

eng::SpriteRef MoreAppsHandler::cachedIcon(int index) const
{
    PromoCache files = cache();
    if (!files.ImageExists(index)) {
        return nullptr;
    }
    try {
        return files.GetSprite(index, [this](const std::string& text) { info(text); });
    } catch (const std::exception& failure) {
        // Damaged on disk or written by someone else: fetched again like a missing one.
        error("cached icon " + std::to_string(index) + " does not decode (" + failure.what() +
              "); fetching it again");
        return nullptr;
    }
}

eng::Sequence MoreAppsHandler::updateUI(bool forceReplace)
{
    if (!_currentDesc) {
        error("desciptor is NULL");
        co_return;
    }
    bool cleared = false;
    std::string running = runningAppId();
    for (int index = 0; index < _currentDesc->AppsCount; ++index) {
        // A forced pass ignores cached icons and downloads each one anew.
        eng::SpriteRef icon = forceReplace ? nullptr : cachedIcon(index);
        if (!icon) {
            SequenceWithData step(*this, downloadImage(index));
            co_await step.outer();
            // A downloaded icon is read back through the cache, so one that does not decode counts
            // as a failed load and its row is skipped.
            icon = step.resultIsTrue() ? cachedIcon(index) : nullptr;
            if (!icon) {
                error("Failded to load image");
                continue;
            }
        }
        // Clearing waits for the first usable icon, so if none loads the earlier rows stay on the
        // page.
        if (!cleared) {
            list().ClearList();
            cleared = true;
        }
        const AppItem& item = eng::at(_currentDesc->Items, index, "more apps");
        if (item.Id != running) {
            list().AddItem({icon, item.AppTitle.value_or(""), getBtnAction(item.Id.value_or(""))});
        }
    }
    showButtonIfFilled();
    // A forced pass does not ask for updates again. The flag is static, so it is shared by all
    // handlers of this class.
    if (!forceReplace && !_updatesChecked) {
        checkForUpdates();
    }
}

} // namespace game
