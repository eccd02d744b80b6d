#pragma once

#include "support/library.h"
#include "support/page_server.h"
#include "support/sync_service.h"

#include <QPointer>
#include <QWidget>

#include <optional>

// One kind of window that a host may ask for: its type, the share generation where that decides
// the class, and a request that opens it as a user would meet it.
struct WindowKind
{
    const char *name;
    int type;
    // "newest", "2023" or "2022" for the share window; nullptr where the generation changes
    // nothing.
    const char *generation;
    // The extension map. "$FILE" stands for a local document, "$SHARED" and "$UNSHARED" for the id
    // of a cloud document with a link and one without.
    const char *ext;
    const char *args;
    // What its caller gets when the user closes it without choosing anything. Nothing for the
    // router's widgets: the router, which the request opened, stays for the next one.
    const char *result;
    // In the language of the profile, English.
    const char *title;
    // Whether it comes to show a web page, which may be some time after it opens.
    bool showsWebPage;
    // What Enter at the opening gives, where the window has a default button; else as `result`.
    const char *enterResult = nullptr;
    // Whether it opens on the primary monitor wherever the pointer is, rather than on the
    // pointer's.
    bool opensOnPrimary = false;
};

extern const WindowKind everyWindowKind[];
extern const size_t windowKindCount;

std::string windowKindName(const WindowKind &kind);

// The caller of the built library, with the real service and pages, and the window it opened.
class EveryWindowTest : public testing::Test
{
protected:
    void TearDown() override;

    // Chooses the generation and the skin before anything reads the switches.
    static void prepare(const WindowKind &kind, const QString &skin = "light", double scale = 1);
    // The window that the user sees for the request, once it is on the screen and no dot. Null if
    // none came.
    QWidget *open(const WindowKind &kind);
    // Once the window shows the web page that it comes to, if any, and every page in it has loaded.
    [[nodiscard]] bool waitForPages(const WindowKind &kind) const;

    // The results that the caller has received.
    QList<QJsonObject> results;
    QPointer<QWidget> window;

    PageServer pages;
    SyncService service;
    std::unique_ptr<KNuvCloudWidgetsProxyBase> proxy;
};
