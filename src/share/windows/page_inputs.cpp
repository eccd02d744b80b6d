/*
 * Takes a snapshot of what a page is built from and names the points where two snapshots differ.
 * `now` reads the process, the profile, the skin and the screen at the moment of the call, so one
 * snapshot belongs to the building of a page and a second to the moment it is wanted.
 * `differences` compares only what its table lists, so a new input has to go into the struct, into
 * `now` and into that table.
 */
#include "share/windows/page_inputs.h"

#include "core/skin.h"
#include "share/common/share_source.h"

#include <ozmlite/widgets/lite_skin.h>
#include <pelo/kcc.h>
#include <pelo/profile.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <functional>

extern char **environ;

namespace {

// The NUL after each entry keeps neighbours apart: A=1 and B=2 give "A=1\0B=2\0". The order
// counts, so the same variables in another order compare as different.
QByteArray environmentNow()
{
    QByteArray all;
    for (char **entry = environ; entry && *entry; ++entry) {
        all += *entry;
        all += '\0';
    }
    return all;
}

} // namespace

PageInputs PageInputs::now(const QJsonObject &creation, const QWidget *window)
{
    PageInputs inputs;
    inputs.creation = creation;
    inputs.shareSource = KNuvShare::currentShareSource();
    inputs.profile = pelo::profile::directory();
    inputs.configuration = pelo::profile::allValues();
    inputs.store = pelo::kcc::storedContent();
    inputs.environment = environmentNow();
    // Without a skin, the revision keeps its default of -1.
    if (const KLiteSkin *skin = KNuvCloudSkin::instance()->liteSkin())
        inputs.skinRevision = skin->revision();
    inputs.skinName = KNuvCloudSkin::instance()->currentSkinName();
    inputs.font = QApplication::font();
    inputs.palette = QApplication::palette();
    inputs.style = QApplication::style();
    inputs.locale = QLocale().name();
    inputs.direction = QGuiApplication::layoutDirection();
    // A null window is judged by the primary screen. If there is no screen at all, resolution and
    // ratio stay 0.
    inputs.screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (inputs.screen) {
        inputs.dotsPerInch = inputs.screen->logicalDotsPerInch();
        inputs.pixelRatio = inputs.screen->devicePixelRatio();
    }
    return inputs;
}

QStringList PageInputs::differences(const PageInputs &other) const
{
    using Same = std::function<bool(const PageInputs &, const PageInputs &)>;
    const std::pair<const char *, Same> inputs[] = {
        {"request", [](auto &a, auto &b) { return a.creation == b.creation; }},
        {"share source", [](auto &a, auto &b) { return a.shareSource == b.shareSource; }},
        {"profile", [](auto &a, auto &b) { return a.profile == b.profile; }},
        {"configuration", [](auto &a, auto &b) { return a.configuration == b.configuration; }},
        {"settings store", [](auto &a, auto &b) { return a.store == b.store; }},
        {"environment", [](auto &a, auto &b) { return a.environment == b.environment; }},
        {"skin",
         [](auto &a, auto &b) {
             return a.skinRevision == b.skinRevision && a.skinName == b.skinName;
         }},
        {"font", [](auto &a, auto &b) { return a.font == b.font; }},
        {"palette", [](auto &a, auto &b) { return a.palette == b.palette; }},
        {"style", [](auto &a, auto &b) { return a.style == b.style; }},
        {"language", [](auto &a, auto &b) { return a.locale == b.locale; }},
        {"direction", [](auto &a, auto &b) { return a.direction == b.direction; }},
        {"screen",
         [](auto &a, auto &b) {
             // The same screen with a new scale counts as a change, so the pointer alone would not
             // do.
             return a.screen == b.screen && a.dotsPerInch == b.dotsPerInch
                 && a.pixelRatio == b.pixelRatio;
         }},
    };
    QStringList names;
    for (const auto &[name, same] : inputs) {
        if (!same(*this, other))
            names << name;
    }
    // In the table's order, with skin and screen each reported as one name whichever of their
    // parts differs.
    return names;
}
