#include "core/shell/exibe_formulario.h"

#include "core/routines/u_orbeq.h"
#include "core/shell/relogio_local.h"
#include "platform/ui/dialog_service.h"

#include <QScopeGuard>

using vex::platform::DateTime;

namespace {

// More than three hours apart either way; exactly three hours still passes.
constexpr double ToleranciaRelogio = 0.125;

bool RelogiosDivergem(const DateTime &servidor, const DateTime &local)
{
    return servidor - ToleranciaRelogio > local || servidor + ToleranciaRelogio < local;
}

} // namespace

void ExibeFormulario(vex::platform::Form *Form, bool Modal)
{
    // A screen already open stays as the user has it: it is not run modally nor freed.
    if (!Modal || Form->isVisible()) {
        Form->Show();
        return;
    }
    const auto libera = qScopeGuard([Form] { Form->Free(); });
    if (RelogiosDivergem(DataServidor(), RelogioLocal())) {
        vex::platform::Dialogs().MessageDlg(QString::fromUtf8(MensagemRelogioDivergente),
                                            vex::platform::Message::Warning,
                                            vex::platform::Buttons::Ok);
        return;
    }
    Form->ShowModal();
}
