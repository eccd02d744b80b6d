#pragma once

#include "share/webpages/page_address.h"
#include "share/windows/page_inputs.h"
#include "share/windows/window_context.h"

#include <QPointer>

#include <optional>

class KNuvSharePreLoadWebPage;
class QStackedLayout;

// The pages of a share window: it makes them, keeps them in the order in which they were shown, and
// preloads the two web pages that serve many page types.
class PageStack : public QObject
{
public:
    PageStack(ShareWindowContext &window, QStackedLayout *layout);

    // The page that is on show, and the one that was asked for last.
    KNuvSharePageBase *current() const;
    KNuvSharePageBase *front() const;
    ShareEnum::PageType frontType() const { return m_shown.value(0).type; }
    KNuvSharePageBase *findShown(ShareEnum::PageType type) const;

    KNuvSharePageBase *findPage(ShareEnum::PageType type) const;
    // Makes the page if need be. Null for a type of which this window has no page.
    KNuvSharePageBase *obtainPage(ShareEnum::PageType type);
    // Tells a preloaded page which type to serve, and puts the page at the front.
    void push(KNuvSharePageBase *page, ShareEnum::PageType type);
    // False when it already was.
    bool makeCurrent(KNuvSharePageBase *page);
    // An answer has come to the step for which the open-share page's share button waits.
    void endWaitForAnswer();
    // Takes a sub-page off the stack, and returns the page below it, if there is one.
    KNuvSharePageBase *pop(ShareEnum::PageType type);

    // Deletes every page but those that are slow to load.
    void clearPageStack();
    // While the window waits, hidden, for its next request: builds the page that the request is
    // likely to show first, from the last request's file, for the request to take where it would
    // build the same page. Only the open-share page is worth it.
    void buildAhead(ShareEnum::PageType type);
    // A page built ahead serves the first page that the next request makes, or none.
    void dropBuiltAhead();
    void clearAnalogPopupStyle();
    void forgetFile();

    // For a personal account, once.
    void tryPreloadCollaborationWebPage();
    void preloadWebPages();

private:
    struct Shown
    {
        QPointer<KNuvSharePageBase> page;
        ShareEnum::PageType type = ShareEnum::Page_RefreshOnly;
    };

    void forget(ShareEnum::PageType type);
    KNuvSharePageBase *createPage(ShareEnum::PageType type);
    KNuvSharePageBase *buildPage(ShareEnum::PageType type);
    // The request's fields that a page of the type is built from.
    QJsonObject creationData(ShareEnum::PageType type) const;
    KNuvSharePageBase *takeBuiltAhead(ShareEnum::PageType type);
    void dropBuiltAhead(const QString &reason);
    KNuvSharePageBase *buildWebPage(ShareEnum::PageType type, WebType webType);
    KNuvSharePreLoadWebPage *preload(const QString &name, WebType webType);
    void preloadFeatureWebPage();
    void slot_initFeaturePage();
    void attach(KNuvSharePageBase *page);

    ShareWindowContext &m_window;
    const ShareGeneration m_generation;
    QStackedLayout *m_layout;
    // Newest first. A preloaded page stands here once for each type that it has served.
    QList<Shown> m_shown;
    QPointer<KNuvSharePreLoadWebPage> m_collaborationPage;
    QPointer<KNuvSharePreLoadWebPage> m_featurePage;

    struct BuiltAhead
    {
        QPointer<KNuvSharePageBase> page;
        ShareEnum::PageType type;
        PageInputs inputs;
    };
    std::optional<BuiltAhead> m_builtAhead;
};
