#include "platform/ui/application.h"

#include "platform/db/errors.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/handler_depth.h"
#include "platform/ui/user_message.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <algorithm>

#include <stdexcept>

namespace vex::platform {

int &HandlerDepth()
{
    static int depth = 0;
    return depth;
}

QString ExceptionMessage(const std::exception &error)
{
    if (auto *own = dynamic_cast<const Exception *>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}

Application::Application()
{
    language_.AddCatalog(QStringLiteral(":/vex/i18n/platform_ui"));
}

Application::~Application()
{
    // Widgets can only go while Qt's application object exists; after it, they are left alone.
    if (QCoreApplication::instance())
        FreeOwned();
}

Application &Application::Instance()
{
    static Application application;
    return application;
}

Application &Application::Of(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (auto *form = qobject_cast<const Form *>(o))
            return form->App();
    }
    return Instance();
}

void Application::SetOnException(ExceptionHandler handler, QObject *owner)
{
    handler_ = std::move(handler);
    handlerOwner_ = owner;
    handlerHasOwner_ = owner != nullptr;
}

void Application::ClearOnException()
{
    SetOnException(nullptr);
}

bool Application::HasExceptionHandler() const
{
    return handler_ && (!handlerHasOwner_ || handlerOwner_);
}

bool Application::Guard(QObject *sender, const std::function<void()> &handler) noexcept
{
    // A control raising an event while its form is being freed: the handler's form is gone.
    if (Form::IsBeingFreed(sender))
        return true;
    bool completed = true;
    ++HandlerDepth();
    try {
        handler();
    } catch (...) {
        completed = false;
        HandleException(sender, std::current_exception());
    }
    if (--HandlerDepth() == 0) {
        try {
            Form::AfterHandlers();
        } catch (...) {
            // Closing and releasing report their own failures; nothing may reach the event loop.
        }
    }
    return completed;
}

void Application::ShowException(const std::exception &error, const QObject *sender)
{
    // What the user typed or the server refused is worded for the user; the technical text
    // stays behind the details.
    const QString message = UserMessage(error, sender);
    if (message.isEmpty())
        Dialogs().MessageDlg(ExceptionMessage(error), Message::Error, Buttons::Ok);
    else
        Dialogs().ErrorWithDetails(message, TechnicalMessage(error));
}

void Application::HandleException(QObject *sender, std::exception_ptr error) noexcept
{
    auto report = [&](const std::exception &e) {
        try {
            if (HasExceptionHandler()) {
                // A copy: the handler may replace itself while it runs.
                ExceptionHandler handler = handler_;
                handler(sender, e);
            } else {
                ShowException(e, sender);
            }
        } catch (const EAbort &) {
        } catch (const std::exception &inner) {
            // The handler itself failed: its failure is shown the standard way.
            try {
                ShowException(inner);
            } catch (...) {
            }
        } catch (...) {
        }
    };
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        // A silent abort ends the handler without a message.
    } catch (const std::exception &e) {
        report(e);
    } catch (...) {
        report(std::runtime_error("Erro desconhecido"));
    }
}

void Application::OwnObject(QObject *object, std::function<void()> clearReference)
{
    // An object freed before the application is done with it (a form freed by its owner) leaves
    // the list at once: its reference may live inside that owner and be gone by the unload.
    QObject::connect(object, &QObject::destroyed, [this, clearReference, object] {
        if (clearReference)
            clearReference();
        std::erase_if(owned_, [object](const Owned &entry) { return entry.raw == object; });
    });
    owned_.push_back({object, object, std::move(clearReference)});
}

void Application::FreeOwned()
{
    std::vector<Owned> owned;
    owned.swap(owned_);
    for (auto &entry : owned) {
        // An object already gone cleared its reference when it went.
        if (!entry.object)
            continue;
        if (entry.clearReference)
            entry.clearReference();
        if (auto *form = qobject_cast<Form *>(entry.object.data()))
            form->Free();
        else
            delete entry.object.data();
    }
}

void Application::FreeForms(const std::vector<const QObject *> &except)
{
    std::vector<QPointer<Form>> forms;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // qobject_cast only knows this library's form class, and App() tells the application
        // object, so another library's forms are never taken.
        auto *form = qobject_cast<Form *>(window);
        if (form && !form->parentWidget() && &form->App() == this &&
            std::find(except.begin(), except.end(), form) == except.end())
            forms.emplace_back(form);
    }
    for (const QPointer<Form> &form : forms) {
        if (form)
            form->Free();
    }
}

void Application::Unload()
{
    FreeOwned();
    ClearOnException();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int Application::OwnedCount() const
{
    int count = 0;
    for (const auto &entry : owned_)
        count += entry.object ? 1 : 0;
    return count;
}

} // namespace vex::platform
