// The application object: the exception wrapper around every handler, and the ownership of the
// library's singletons and forms.
#include "platform/db/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/connect.h"
#include "platform/ui/scripted_dialogs.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include "tests/platform/ui/qstring_printer.h"

#include <stdexcept>

using namespace vex::platform;

namespace {

// A form with one button whose handler does what the test sets.
class ButtonForm : public Form {
public:
    ButtonForm(Application &app) : Form(app, nullptr), B_Executa(new QPushButton(this))
    {
        Connect(B_Executa, &QPushButton::clicked, this, &ButtonForm::B_ExecutaClick);
    }
    QPushButton *B_Executa;
    std::function<void()> action;
    int runs = 0;
    void B_ExecutaClick()
    {
        ++runs;
        action();
    }
};

struct Caught {
    int calls = 0;
    QString message;
    QObject *sender = nullptr;
};

Application::ExceptionHandler Recorder(Caught &caught)
{
    return [&caught](QObject *sender, const std::exception &error) {
        ++caught.calls;
        caught.message = ExceptionMessage(error);
        caught.sender = sender;
    };
}

} // namespace

// An error in a handler reaches the library's handler with its message and sender, and goes no
// further: the click returns normally.
TEST(ExceptionWrapper, ErrorInHandlerReachesTheLibrarysHandler)
{
    Application app;
    Caught caught;
    app.SetOnException(Recorder(caught));
    ButtonForm form(app);
    form.action = [] { throw DatabaseError("ORA-00001: chave duplicada", "23505"); };

    form.B_Executa->click();

    EXPECT_EQ(form.runs, 1);
    EXPECT_EQ(caught.calls, 1);
    EXPECT_EQ(caught.message, "ORA-00001: chave duplicada");
    EXPECT_EQ(caught.sender, form.B_Executa);
}

// A silent abort is the normal end of a refused step: nobody hears of it.
TEST(ExceptionWrapper, SilentAbortIsDropped)
{
    Application app;
    Caught caught;
    app.SetOnException(Recorder(caught));
    ScriptedDialogs dialogs; // any dialog would fail the test
    ButtonForm form(app);
    form.action = [] { Abort(); };

    form.B_Executa->click();

    EXPECT_EQ(form.runs, 1);
    EXPECT_EQ(caught.calls, 0);
}

// Two libraries in one process each keep their own handler: the form of the second library
// reports to the second handler only.
TEST(ExceptionWrapper, SecondLibrarysHandlerIsNotCalledForTheFirst)
{
    Application first;
    Application second;
    Caught firstCaught;
    Caught secondCaught;
    first.SetOnException(Recorder(firstCaught));
    second.SetOnException(Recorder(secondCaught));
    ButtonForm form(first);
    form.action = [] { throw std::runtime_error("falha"); };

    form.B_Executa->click();

    EXPECT_EQ(firstCaught.calls, 1);
    EXPECT_EQ(secondCaught.calls, 0);
}

// A library without a handler (the second and third ones) shows the error with the standard
// error dialog, and the handler of another library is not involved.
TEST(ExceptionWrapper, WithoutHandlerTheStandardErrorDialogShowsIt)
{
    Application withHandler;
    Caught caught;
    withHandler.SetOnException(Recorder(caught));
    Application withoutHandler;
    ScriptedDialogs dialogs;
    dialogs.Expect(Message::Error, "Objeto de custo inválido");
    ButtonForm form(withoutHandler);
    form.action = [] { throw Exception("Objeto de custo inválido"); };

    form.B_Executa->click();

    EXPECT_EQ(caught.calls, 0);
}

// A handler that fails itself must not let its failure loose either: the standard dialog shows it.
TEST(ExceptionWrapper, FailingHandlerFallsBackToTheStandardDialog)
{
    Application app;
    app.SetOnException([](QObject *, const std::exception &) {
        throw std::runtime_error("tradutor indisponível");
    });
    ScriptedDialogs dialogs;
    dialogs.Expect(Message::Error, "tradutor indisponível");
    ButtonForm form(app);
    form.action = [] { throw std::runtime_error("original"); };

    form.B_Executa->click();
}

// The handler belongs to an object (the error form); once that is freed, the handler is gone and
// the standard dialog takes over instead of reaching a freed object.
TEST(ExceptionWrapper, HandlerOfAFreedOwnerIsDropped)
{
    Application app;
    Caught caught;
    auto *owner = new QObject;
    app.SetOnException(Recorder(caught), owner);
    EXPECT_TRUE(app.HasExceptionHandler());
    delete owner;
    EXPECT_FALSE(app.HasExceptionHandler());

    ScriptedDialogs dialogs;
    dialogs.Expect(Message::Error, "depois do LibExit");
    ButtonForm form(app);
    form.action = [] { throw std::runtime_error("depois do LibExit"); };
    form.B_Executa->click();
    EXPECT_EQ(caught.calls, 0);
}

// Signal arguments the handler does not take are left out; those it takes are passed.
TEST(ExceptionWrapper, HandlersTakeTheLeadingSignalArguments)
{
    Application app;
    QPushButton button;
    button.setCheckable(true);
    auto *context = new Form(app, nullptr);
    bool received = false;
    int plainCalls = 0;
    Connect(&button, &QPushButton::toggled, context, [&](bool checked) { received = checked; });
    Connect(&button, &QPushButton::toggled, context, [&] { ++plainCalls; });

    button.toggle();

    EXPECT_TRUE(received);
    EXPECT_EQ(plainCalls, 1);
    context->Free();
}

namespace {

// A singleton that notes when it goes, and what the global reference showed at that moment.
class Singleton : public QObject {
public:
    Singleton(QStringList &log, const QString &name, Singleton *&reference)
        : log_(log), name_(name), reference_(reference)
    {
    }
    ~Singleton() override
    {
        log_.append(name_ + (reference_ == nullptr ? " (reference cleared)" : " (reference set)"));
    }

private:
    QStringList &log_;
    QString name_;
    Singleton *&reference_;
};

Singleton *F_Primeiro = nullptr;
Singleton *F_Segundo = nullptr;
Singleton *F_Terceiro = nullptr;

} // namespace

// At unload the singletons go in the order they were made, each global reference cleared first.
TEST(ApplicationObject, FreesOwnedObjectsInCreationOrderClearingReferences)
{
    QStringList log;
    {
        Application app;
        app.Own(new Singleton(log, "primeiro", F_Primeiro), &F_Primeiro);
        app.Own(new Singleton(log, "segundo", F_Segundo), &F_Segundo);
        app.Own(new Singleton(log, "terceiro", F_Terceiro), &F_Terceiro);
        ASSERT_NE(F_Segundo, nullptr);
        EXPECT_EQ(app.OwnedCount(), 3);

        app.FreeOwned();

        EXPECT_EQ(app.OwnedCount(), 0);
    }
    EXPECT_EQ(log, QStringList({"primeiro (reference cleared)", "segundo (reference cleared)",
                                "terceiro (reference cleared)"}));
    EXPECT_EQ(F_Primeiro, nullptr);
    EXPECT_EQ(F_Terceiro, nullptr);
}

namespace {

class TrackedForm : public Form {
public:
    TrackedForm(QWidget *owner, QStringList &log, const QString &name)
        : Form(owner), log_(log), name_(name)
    {
    }
    void FormCreate() override { log_.append(name_ + " create"); }
    void FormDestroy() override { log_.append(name_ + " destroy"); }

private:
    QStringList &log_;
    QString name_;
};

TrackedForm *F_Lista = nullptr;
TrackedForm *F_ListaAnterior = nullptr;

} // namespace

// A form freed by its caller (a modal screen export) clears its global reference, and a newer
// instance in the same reference is not cleared when an older one goes.
TEST(ApplicationObject, ReferenceClearedOnlyWhileItPointsAtTheFreedForm)
{
    QStringList log;
    Application &app = Application::Instance();
    TrackedForm *older = app.CreateForm(F_Lista, nullptr, log, QString("antiga"));
    F_ListaAnterior = older;
    TrackedForm *newer = app.CreateForm(F_Lista, nullptr, log, QString("nova"));
    ASSERT_EQ(F_Lista, newer);

    older->Free();
    EXPECT_EQ(F_Lista, newer);

    newer->Free();
    EXPECT_EQ(F_Lista, nullptr);
    EXPECT_EQ(log, QStringList({"antiga create", "nova create", "antiga destroy", "nova destroy"}));
}

namespace {

class FailingCreate : public Form {
public:
    explicit FailingCreate(QStringList &log) : Form(nullptr), log_(log) {}
    void FormCreate() override { throw DatabaseError("relation does not exist", "42P01"); }
    void FormDestroy() override { log_.append("destroy"); }

private:
    QStringList &log_;
};

FailingCreate *F_Falha = nullptr;

} // namespace

// An error in the creation handler ends the creation with that error and leaves no form behind.
TEST(ApplicationObject, FailedCreationRaisesAndLeavesNoForm)
{
    QStringList log;
    Application app;
    EXPECT_THROW(app.CreateForm(F_Falha, log), DatabaseError);
    EXPECT_EQ(F_Falha, nullptr);
    EXPECT_EQ(app.OwnedCount(), 0);
    EXPECT_EQ(log, QStringList({"destroy"}));
}
