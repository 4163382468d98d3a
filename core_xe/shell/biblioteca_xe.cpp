/*
 * Carries the library through its life in the host: start-up, connection, change of company and
 * shut-down. InicializaShell must come first, because SincronizaConexao needs the Global_Library
 * it creates, and DefineEmpresa needs the connection that SincronizaConexao opens. FinalizaShell
 * leaves the pointer null, so a later hand-over raises an error instead of using a freed object.
 */
#include "core_xe/shell/biblioteca_xe.h"

#include "core_xe/shell/texto_conexao.h"
#include "core_xe/shell/tglobal_library.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

#include "platform/db/format.h"
#include "platform/ui/application.h"

#include <QByteArray>

using vex::platform::Application;

void InicializaShell(const std::function<void()> &criaDialogos)
{
    Application::Instance().Own(new TGlobal_Library(), &Global_Library);
    criaDialogos();
    vex::platform::ProcessFormat().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void FinalizaShell(const std::vector<const QObject *> &dialogos,
                   const std::function<void()> &liberaDialogos)
{
    Application &app = Application::Instance();
    app.FreeForms(dialogos);
    liberaDialogos();
    vex::platform::FreeAndNil(Global_Library);
    app.Unload();
}

void SincronizaConexao(const char *Texto)
{
    if (!Global_Library)
        throw vex::platform::Exception(QStringLiteral("A biblioteca já foi finalizada (LibExit)."));
    // A null Texto counts as an empty text, which leaves database, user and password empty.
    Global_Library->Conecta(DecodificaTextoConexao(QByteArray(Texto ? Texto : "")));
}

void DefineEmpresa(double Empresa)
{
    auto query = NovaQueryXE(QStringLiteral("CALL pkg_orbeq.set_empresa(:empresa)"));
    query->ParamByName(QStringLiteral("empresa")).SetAsFloat(Empresa);
    query->ExecSQL();
}
