/*
 * Keeps a pointer to the installed dialog service, which InstallDialogs swaps and Dialogs reads,
 * with the Qt dialogs as fallback.
 */
#include "platform/ui/dialog_service.h"

#include "platform/ui/qt_dialogs.h"

namespace vex::platform {

namespace {

DialogService *&Installed()
{
    static DialogService *service = nullptr;
    return service;
}

} // namespace

DialogService &Dialogs()
{
    static QtDialogs qtDialogs;
    DialogService *service = Installed();
    return service ? *service : qtDialogs;
}

// Nothing here deletes a service, so it must outlive its time as the installed one.
DialogService *InstallDialogs(DialogService *service)
{
    DialogService *previous = Installed();
    Installed() = service;
    return previous;
}

} // namespace vex::platform
