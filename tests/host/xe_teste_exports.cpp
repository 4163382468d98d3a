// Compiled into the test builds of the second and third libraries (libvexord_teste.so,
// libvexalc_teste.so): the library's own shell with one small screen, Ex_F_Teste, and hooks through
// which the end-to-end tests stop the local clock, answer the library's dialogs and look at its
// state.
#include "core_xe/shell/exibe_formulario.h"
#include "core_xe/shell/tglobal_library.h"
#include "core_xe/shell/vexxe_export.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/main_form_show.h"
#include "tests/host/dialogos_gravados.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>

using namespace vex::platform;

namespace {

class TF_TelaTesteXE : public Form {
    Q_OBJECT
public:
    TF_TelaTesteXE() { setWindowTitle("Tela de teste"); }

    void FormShow() override
    {
        ++mostrada;
        // Run by the real host program, the screen closes itself once shown.
        if (std::getenv("VEX_TESTE_FECHA_TELA"))
            QTimer::singleShot(100, this, [this] { Close(); });
    }

    int mostrada = 0;
};

TF_TelaTesteXE *F_TelaTesteXE = nullptr;

vex::test::DialogosGravados &Dialogos()
{
    return vex::test::DialogosGravados::Instancia();
}

int TelasTeste(bool soVisiveis)
{
    int total = 0;
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (qobject_cast<TF_TelaTesteXE *>(janela) && (!soVisiveis || janela->isVisible()))
            ++total;
    }
    return total;
}

} // namespace

VEXXE_EXPORT void Ex_F_Teste(void *, unsigned char Modal)
{
    CriaEExibeFormulario(F_TelaTesteXE, Modal);
}

// The local clock stands at a day number; a negative number gives back the computer's clock.
VEXXE_EXPORT void VexTeste_DefineRelogioLocal(double dias)
{
    if (dias < 0)
        SetLocalClock(nullptr);
    else
        SetLocalClock([dias] { return DateTime(dias); });
}

VEXXE_EXPORT void VexTeste_GravaDialogos()
{
    Dialogos().registro.clear();
    InstallDialogs(&Dialogos());
}

// What was shown since the last call, one line each.
VEXXE_EXPORT const char *VexTeste_Dialogos()
{
    const QString registro = Dialogos().registro.join(u'\n');
    Dialogos().registro.clear();
    return vex::test::TextoDevolvido(registro);
}

// The first column of a statement run on the library's connection, or "erro: " and the message.
VEXXE_EXPORT const char *VexTeste_Valor(const char *sql)
{
    try {
        return vex::test::TextoDevolvido(ConexaoXE().Value(QString::fromUtf8(sql)).AsString());
    } catch (const std::exception &erro) {
        return vex::test::TextoDevolvido(QStringLiteral("erro: ") + QString::fromUtf8(erro.what()));
    }
}

// Whether the library's application object has an exception handler of its own.
VEXXE_EXPORT int VexTeste_TemTratadorDeErros()
{
    return Application::Instance().HasExceptionHandler() ? 1 : 0;
}

// An error inside an event handler of the library goes where the library sends such errors.
VEXXE_EXPORT void VexTeste_ErroEmHandler()
{
    Application::Instance().Guard(nullptr, [] { throw Exception("falha no handler"); });
}

// Whether a session named like the first library's exists among this library's sessions.
VEXXE_EXPORT int VexTeste_VeSessaoDaOutraBiblioteca()
{
    return Database::Find(QStringLiteral("Data_Base")) ? 1 : 0;
}

VEXXE_EXPORT int VexTeste_TelasVivas()
{
    return TelasTeste(false);
}

VEXXE_EXPORT int VexTeste_TelasVisiveis()
{
    return TelasTeste(true);
}

// How many times the living screen was shown (0 without one).
VEXXE_EXPORT int VexTeste_VezesMostrada()
{
    return F_TelaTesteXE ? F_TelaTesteXE->mostrada : 0;
}

#include "xe_teste_exports.moc"
