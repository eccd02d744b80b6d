#include "utilitywindows/sendfile/proofreading.h"

#include "share/common/type_tables.h"

#include <ozmlite/app/account_sdk.h>
#include <ozmlite/app/app_mgr.h>
#include <ozmlite/app/core_application.h>
#include <ozmlite/app/platform.h>
#include <pelo/dirs.h>
#include <pelo/kcmc.h>
#include <pelo/library.h>

namespace Proofreading {
namespace {

constexpr char appId[] = "vettor";

// Empty outside the four document applications.
QString componentName()
{
    switch (KNuvShare::getComponentTypeByAppName()) {
    case KNuvShare::ComponentWriter:
        return "writer";
    case KNuvShare::ComponentSpreadsheet:
        return "qz";
    case KNuvShare::ComponentPresentation:
        return "vyp";
    case KNuvShare::ComponentPdf:
        return pelo::kcmc::support("PDFCustomProductName") ? "pdf" : "pdf_co";
    default:
        return {};
    }
}

bool isDocCheckAllowed()
{
    const auto *sdk = KCoreApplication::getAccountSDK();
    const auto *account = sdk ? sdk->getAccount() : nullptr;
    const auto *privileges =
        account && account->isLoggedIn() ? account->privilegeService() : nullptr;
    return privileges && !privileges->query({"doc_check"}).isEmpty();
}

std::shared_ptr<KAppContext> createContext()
{
    const QString component = componentName();
    const bool hasAi = ozmlite::isSupported(ozmlite::AiProofreading);
    auto context = std::make_shared<KAppContext>();
    context->mode = KAppContext::InCurrentApplication;
    context->source = (component.isEmpty() ? "unknown" : component) + "_share";
    context->params = {{"action", hasAi ? "AIProofread" : "CommonProofread"},
                       {"ai_open_position", "file_share"},
                       {"AutoSwitchTab", true}};
    return context;
}

} // namespace

bool isOffered(const QString &entrance)
{
    return entrance == "comp" && !componentName().isEmpty() && isDocCheckAllowed()
        && ozmlite::isSupported(ozmlite::Proofreading);
}

void run(const std::function<void()> &beforeRun)
{
    KAppMgr *manager = KAppMgr::getInstance();
    const KApp *app = manager && manager->isLoaded() ? manager->getApp(appId) : nullptr;
    if (!app)
        return;
    if (!app->isLoaded) {
        const QString library = app->directory + '/' + pelo::getLibFileName("vettorcmd");
        pelo::ksafe::KLibrary(library).loadPlugin();
    }
    KAppRunner *runner = manager->getAppRunner();
    if (!runner)
        return;

    beforeRun();
    runner->runApp(appId, createContext());
}

} // namespace Proofreading
