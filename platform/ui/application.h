#pragma once
// The application object of one library. It owns the library's singletons and the forms it
// creates, freeing them in creation order at unload, and holds the library's exception handler.
// Every event handler runs through Guard: a silent Abort is dropped, any other exception goes to
// the handler (or, with none installed, to the standard error dialog), and nothing escapes into
// Qt's event loop. The host's QApplication is left untouched.
#include "platform/ui/lang_dispatcher.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <vector>

namespace vex::platform {

class Form;

// The text of an exception as the user sees it.
QString ExceptionMessage(const std::exception &error);

class Application {
public:
    using ExceptionHandler = std::function<void(QObject *sender, const std::exception &error)>;

    Application();
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // The library's own application object (each shared library holds its own copy).
    static Application &Instance();
    // The application object an object belongs to: that of the form it lies on, else Instance().
    static Application &Of(const QObject *object);

    // Installs the library's exception handler. With an owner, the handler is dropped when the
    // owner is destroyed, so that nothing reaches a freed form.
    void SetOnException(ExceptionHandler handler, QObject *owner = nullptr);
    void ClearOnException();
    bool HasExceptionHandler() const;

    // Runs an event handler of `sender`. Never throws; false when the handler raised (a silent
    // Abort included), so that a refused step can be undone.
    bool Guard(QObject *sender, const std::function<void()> &handler) noexcept;
    // Passes an exception to the handler, or shows it with the standard error dialog.
    void HandleException(QObject *sender, std::exception_ptr error) noexcept;
    // The standard error dialog: the exception's message as an error with an OK button; an
    // error a user caused is shown in words (UserMessage) with the technical text as details.
    static void ShowException(const std::exception &error, const QObject *sender = nullptr);

    // Takes ownership of an object. With a reference, the reference is cleared when the object
    // goes (freed here or elsewhere), as long as it still points at it.
    template <class T> T *Own(T *object, T **reference = nullptr)
    {
        OwnObject(object, reference ? [reference, object] {
            if (*reference == object)
                *reference = nullptr;
        } : std::function<void()>());
        if (reference)
            *reference = object;
        return object;
    }
    // Creates a form (its creation handler runs), owned by this object, into its reference.
    template <class T, class... Args> T *CreateForm(T *&reference, Args &&...args);

    // Frees every owned object, in the order they were taken, clearing their references first.
    void FreeOwned();
    // Frees the top-level forms of this application object that are still alive (screens shown
    // without waiting, forms created without an owner), each with the forms it owns, but for the
    // ones given. Another library's forms in the same process are never taken.
    void FreeForms(const std::vector<const QObject *> &except = {});
    // The end of the library's life, before it is unloaded: frees what it still owns, drops the
    // exception handler and deletes the objects released during handlers, while their code is
    // still loaded.
    void Unload();
    int OwnedCount() const;

    LangDispatcher &Language() { return language_; }

private:
    struct Owned {
        QPointer<QObject> object;
        const QObject *raw; // identifies the entry once the object is being destroyed
        std::function<void()> clearReference;
    };
    void OwnObject(QObject *object, std::function<void()> clearReference);

    ExceptionHandler handler_;
    QPointer<QObject> handlerOwner_;
    bool handlerHasOwner_ = false;
    std::vector<Owned> owned_;
    LangDispatcher language_;
};

} // namespace vex::platform

#include "platform/ui/form.h"

namespace vex::platform {

template <class T, class... Args> T *Application::CreateForm(T *&reference, Args &&...args)
{
    // The reference is set before the creation handler runs, which may use it.
    return Created(Own(new T(std::forward<Args>(args)...), &reference));
}

// Frees a singleton, clearing its global reference first so that nothing reaches it while it goes.
template <class T> void FreeAndNil(T *&reference)
{
    T *object = reference;
    reference = nullptr;
    if constexpr (std::is_base_of_v<Form, T>) {
        if (object)
            object->Free();
    } else {
        delete object;
    }
}

} // namespace vex::platform
