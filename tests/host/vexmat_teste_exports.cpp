// Compiled into the test build of the first library (libvexmat_teste.so): the library's own shell
// with one small screen, Ex_F_Teste, and hooks through which the end-to-end tests stop the local
// clock, answer the library's dialogs and look at its state.
#include "core/shell/exibe_formulario.h"
#include "core/shell/relogio_local.h"
#include "core/shell/tdatamodule_library.h"
#include "core/shell/vexmat_export.h"
#include "platform/db/database.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/lang_dispatcher.h"
#include "tests/host/dialogos_gravados.h"

#include <QApplication>
#include <QByteArray>
#include <QTimer>

#include <cstdlib>

using namespace vex::platform;

namespace {

class TF_TelaTeste : public Form {
    Q_OBJECT
public:
    TF_TelaTeste() { setWindowTitle("Tela de teste"); }

    void FormShow() override
    {
        // Run by the real host program, the screen closes itself once shown.
        if (std::getenv("VEX_TESTE_FECHA_TELA"))
            QTimer::singleShot(100, this, [this] { Close(); });
    }
};

TF_TelaTeste *F_TelaTeste = nullptr;

vex::test::DialogosGravados &Dialogos()
{
    return vex::test::DialogosGravados::Instancia();
}

const char *Texto(const QString &texto)
{
    return vex::test::TextoDevolvido(texto);
}

int TelasTeste(bool soVisiveis)
{
    int total = 0;
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (qobject_cast<TF_TelaTeste *>(janela) && (!soVisiveis || janela->isVisible()))
            ++total;
    }
    return total;
}

} // namespace

VEXMAT_EXPORT void Ex_F_Teste(void *, unsigned char Modal)
{
    CriaEExibeFormulario(F_TelaTeste, Modal);
}

// The local clock stands at a day number; a negative number gives back the computer's clock.
VEXMAT_EXPORT void VexTeste_DefineRelogioLocal(double dias)
{
    if (dias < 0)
        DefineRelogioLocal(nullptr);
    else
        DefineRelogioLocal([dias] { return DateTime(dias); });
}

VEXMAT_EXPORT void VexTeste_GravaDialogos()
{
    Dialogos().registro.clear();
    InstallDialogs(&Dialogos());
}

// What was shown since the last call, one line each.
VEXMAT_EXPORT const char *VexTeste_Dialogos()
{
    const QString registro = Dialogos().registro.join(u'\n');
    Dialogos().registro.clear();
    return Texto(registro);
}

VEXMAT_EXPORT int VexTeste_Idioma()
{
    return DataModule_Library ? DataModule_Library->siLangDispatcher_Main->ActiveLanguage() : -1;
}

VEXMAT_EXPORT const char *VexTeste_Parametros()
{
    return Texto(DataModule_Library ? DataModule_Library->Database1->Params.Text() : QString());
}

// Opens a connection of its own with the first four parameters, as the order-sending screen does,
// and answers its user, or the error.
VEXMAT_EXPORT const char *VexTeste_SegundaConexao()
{
    Database segunda;
    const auto &parametros = DataModule_Library->Database1->Params;
    for (int i = 0; i < 4 && i < parametros.Count(); ++i)
        segunda.Params.Add(parametros[i]);
    try {
        segunda.Open();
        return Texto(segunda.Value("SELECT session_user").AsString());
    } catch (const std::exception &erro) {
        return Texto(QStringLiteral("erro: ") + QString::fromUtf8(erro.what()));
    }
}

// Whether the library's application object has an exception handler of its own.
VEXMAT_EXPORT int VexTeste_TemTratadorDeErros()
{
    return Application::Instance().HasExceptionHandler() ? 1 : 0;
}

VEXMAT_EXPORT int VexTeste_TelasVivas()
{
    return TelasTeste(false);
}

VEXMAT_EXPORT int VexTeste_TelasVisiveis()
{
    return TelasTeste(true);
}

#include "vexmat_teste_exports.moc"
