// Closing and reopening a direct order: approved at once within the user's limit, else sent to
// the approval workflow; each change one transaction with the re-read state of the order.
#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "directorder/ordem/linha_ordem.h"
#include "directorder/ordem/regras_ordem.h"
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/cached_save.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"

#include <QToolButton>

using namespace vex::platform;

namespace {

Variant Campo(Query *q, const char *nome)
{
    return q->FieldByName(QString::fromLatin1(nome))->Value();
}

// The CASE has no ELSE, so a query without rows gives NULL and that is read as false. `sql` is
// placed inside EXISTS and must be a complete SELECT whose :1, :2 and so on follow the order of
// `parametros`.
bool Existe(const QString &sql, const std::vector<Variant> &parametros)
{
    return !ConexaoXE().Value(QStringLiteral("SELECT CASE WHEN EXISTS (") + sql +
                                  QStringLiteral(") THEN 1 END"),
                              parametros)
                .IsNull();
}

} // namespace

// Looks first for a special limit on the first item's family and group, and uses the general
// limits only when there is none. With a total of 8,000, a special limit of 5,000 does not cover
// the user even if their general limit is 20,000; only the workflow test at the end can still say
// yes. A limit equal to the total covers it.
bool TF_OrdemCompraDiretaDetalhe::possuiAlcada()
{
    const Variant usuario(UsuarioAtual());
    const Variant empresa = Campo(MainTable, "CODIGO_EMPRESA");
    const Variant total = Campo(MainTable, "VALOR_TOTAL");
    // The deciding item is the order's lowest item, read from the database.
    auto item = NovaQueryXE(QStringLiteral(R"(
SELECT M.CODIGO_FAMILIA, M.CODIGO_GRUPO
  FROM ORBEQ_MAT.ITEM_COMPRA IC
  JOIN ORBEQ_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL
 WHERE IC.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA
   AND IC.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA
 ORDER BY IC.ID_ITEM_COMPRA
 FETCH FIRST 1 ROWS ONLY
)"));
    item->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA")).SetValue(Campo(MainTable, "ANO_ORDEM_COMPRA"));
    item->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).SetValue(Campo(MainTable, "NUMERO_ORDEM_COMPRA"));
    item->Open();
    // Stays null for an order without items, and MIN also gives NULL when no special limit
    // matches, so both cases go to the general limits. If several match, the lowest sequence alone
    // decides, whichever users the others name.
    Variant especial;
    if (!item->IsEmpty())
        especial = ConexaoXE().Value(
            QStringLiteral("SELECT MIN(SEQUENCIAL_ALCADA_ESPECIAL) FROM ORBEQ_MAT.ALCADA_ESPECIAL "
                           "WHERE CODIGO_EMPRESA = :1 AND CODIGO_FAMILIA = :2 AND CODIGO_GRUPO = :3"),
            {empresa, Campo(item.get(), "CODIGO_FAMILIA"), Campo(item.get(), "CODIGO_GRUPO")});
    bool coberto;
    if (!especial.IsNull())
        coberto = Existe(QStringLiteral(
                             "SELECT 1 FROM ORBEQ_MAT.ALCADA_ESPECIAL A "
                             "JOIN ORBEQ_MAT.USUARIO_ALCADA_ESPECIAL U "
                             "ON U.SEQUENCIAL_ALCADA_ESPECIAL = A.SEQUENCIAL_ALCADA_ESPECIAL "
                             "WHERE A.SEQUENCIAL_ALCADA_ESPECIAL = :1 AND U.CODIGO_USUARIO = :2 "
                             "AND A.VALOR_LIMITE >= :3"),
                         {especial, usuario, total});
    else
        coberto = Existe(QStringLiteral("SELECT 1 FROM ORBEQ_MAT.ALCADA A JOIN ORBEQ_MAT.USUARIO_ALCADA U "
                                        "ON U.SEQUENCIAL_ALCADA = A.SEQUENCIAL_ALCADA "
                                        "WHERE A.CODIGO_EMPRESA = :1 AND U.CODIGO_USUARIO = :2 "
                                        "AND A.VALOR_LIMITE >= :3"),
                         {empresa, usuario, total});
    if (coberto)
        return true;
    // The last chance ignores the total: an active workflow item in the user's name that meets
    // these conditions is enough.
    return Existe(QStringLiteral("SELECT 1 FROM ORBEQ_GER.WORKFLOW_ITEM I JOIN ORBEQ_GER.WORKFLOW W "
                                 "ON W.ID_WORKFLOW = I.ID_WORKFLOW WHERE I.OPERACAO = 'A' AND "
                                 "I.ATIVO = 1 AND I.USERNAME = :1 AND W.ID_TABELA_BASE = 2"),
                  {usuario});
}

// Only the text "1" counts as pending; any other result lets the closing go on.
bool TF_OrdemCompraDiretaDetalhe::possuiPendenciaPagamento(const Variant &codigoFornecedor)
{
    return ConexaoXE()
               .Value(QStringLiteral("SELECT PKG_FORNECEDOR.VERIFICA_PENDENCIA_FORMA_PAGTO(CAST(:1 AS NUMERIC)) "
                                     "PENDENCIA FROM ORBEQ.DUAL"),
                      {codigoFornecedor})
               .AsString() == QLatin1String("1");
}

// True means the closing may go on. The function is asked again after the payment screen had its
// turn, so a user who completes the data there continues without starting over, and one who leaves
// it incomplete is stopped.
bool TF_OrdemCompraDiretaDetalhe::verificaDadosPagamento(const Variant &codigoFornecedor)
{
    if (!possuiPendenciaPagamento(codigoFornecedor))
        return true;
    Dialogs().Warning(QStringLiteral("Não foi possível Fechar a Ordem de Compra porque o Fornecedor ") +
                      codigoFornecedor.AsString() +
                      QStringLiteral(" está com a Preferência de Pagamento e Dados Bancários incompletos! "
                                     "Por favor preencha essas informações para prosseguir!"));
    if (AbreDadosPagamento)
        AbreDadosPagamento(codigoFornecedor);
    return !possuiPendenciaPagamento(codigoFornecedor);
}

// Must run inside the transaction of the change and before the new state is set in MainTable,
// because it compares the stored state with the one on screen. `acao` is the participle that
// completes the message, such as "fechada".
void TF_OrdemCompraDiretaDetalhe::VerificaSituacaoGravada(const QString &acao)
{
    const std::vector<Variant> chave{Campo(MainTable, "ANO_ORDEM_COMPRA"),
                                     Campo(MainTable, "NUMERO_ORDEM_COMPRA")};
    // The row lock comes before the state is read and lasts until the transaction ends, so two
    // sessions closing the same order take turns and the second one sees the first one's result.
    ConexaoXE().Exec(QStringLiteral("SELECT 1 FROM ORBEQ_MAT.ORDEM_COMPRA WHERE ANO_ORDEM_COMPRA = :1 "
                                    "AND NUMERO_ORDEM_COMPRA = :2 FOR UPDATE"),
                     chave);
    const Variant gravada = ConexaoXE().Value(
        QStringLiteral("SELECT SITUACAO_COMPRA FROM ORBEQ_MAT.V_ORDEM_COMPRA_DIRETA WHERE "
                       "ANO_ORDEM_COMPRA = :1 AND NUMERO_ORDEM_COMPRA = :2"),
        chave);
    if (gravada.AsString() == Campo(MainTable, "SITUACAO_COMPRA").AsString())
        return;
    // Rolled back before the message, so the lock is not held while the dialog waits for the user.
    ConexaoXE().Rollback();
    Dialogs().Error(QStringLiteral("Esta Ordem de Compra já foi ") + acao +
                    QStringLiteral(" por outro usuário! Por favor, saia e entre novamente nesta Ordem "
                                   "de Compra para Atualizar sua tela!"));
    Abort();
}

// `chamada` may be empty, as when the order goes to the workflow; otherwise it must use both
// parameters, :1 the order's sequence and :2 the user. `valores` are the marks to set, by field
// name.
void TF_OrdemCompraDiretaDetalhe::MudaSituacao(
    const QString &chamada, const QString &acao,
    const std::vector<std::pair<const char *, Variant>> &valores)
{
    // The typed changes, the server call and the new marks are written in one transaction: all
    // of them stay, or none. A failure leaves the row as it was shown, with nothing pending that
    // the user did not type.
    const bool editando = Editando();
    // Taken before the Post below can change the row or its state; VoltaLinha needs both this and
    // `editando` to rebuild what the user had on screen.
    const std::vector<Variant> naTela = ValoresDaLinha(*MainTable);
    ApplyInTransaction(
        *MainTable,
        [&] {
            // First of the steps, so that an order already changed elsewhere is refused before the
            // typed changes are posted or the server function runs.
            VerificaSituacaoGravada(acao);
            if (Editando())
                MainTable->Post();
            VerificaOrdemGravada();
            if (!chamada.isEmpty())
                ConexaoXE().Exec(chamada, {Campo(MainTable, "SEQUENCIAL_ORDEM_COMPRA"),
                                           Variant(UsuarioAtual())});
            // The marks go in through a second edit, after the server call, so a call that fails
            // is met before any of them is set.
            MainTable->Edit();
            for (const auto &[nome, valor] : valores)
                MainTable->FieldByName(QString::fromLatin1(nome))->SetValue(valor);
            MainTable->Post();
        },
        nullptr, [&] { VoltaLinha(*MainTable, editando, naTela); });
    Altera();
}

// Ends both state changes and also a closing the user declined, so a row still in edit is saved in
// that case too.
void TF_OrdemCompraDiretaDetalhe::FinalizaFechamento()
{
    habilitaEdicao();
    pintaSituacao();
    if (Editando()) {
        GravaOrdem();
        Altera();
    }
}

// All the checks come before MudaSituacao, so a refused closing has changed no state. The payment
// check comes after the cheaper ones on date and items because it may open another screen.
void TF_OrdemCompraDiretaDetalhe::FechaOrdem()
{
    if (Dialogs().Confirmation(QStringLiteral("Confirma o Fechamento da Ordem de Compra Direta?"),
                               Buttons::YesNo) != mrYes) {
        FinalizaFechamento();
        return;
    }
    if (!validaGravacao())
        return;
    if (!DataPreenchida(Campo(MainTable, "PREVISAO_ENTREGA"))) {
        Dialogs().Error(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É obrigatório preencher a Previsão de "
                                       "Entrega da Ordem de Compra. Por favor verifique."));
        Abort();
    }
    if (!Lista()->possuiItens(Campo(MainTable, "ANO_ORDEM_COMPRA").AsDecimal().ToDouble(),
                             Campo(MainTable, "NUMERO_ORDEM_COMPRA").AsDecimal().ToDouble())) {
        Dialogs().Error(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É obrigatório informar o(s) Iten(s) da "
                                       "Ordem de Compra. Por favor verifique."));
        Abort();
    }
    // The payment check applies only when the parameters are loaded and the switch is "1"; a
    // closed or empty parameter query skips it.
    Query *parametros = Lista()->Q_Parametros;
    if (parametros->Active() && !parametros->IsEmpty() &&
        Campo(parametros, "ATIVA_VALIDACAO_PAGAMENTO_OC").AsString() == QLatin1String("1") &&
        !verificaDadosPagamento(Campo(MainTable, "CODIGO_FORNECEDOR")))
        return;
    // Within the limit the server function approves the order and it goes straight to waiting for
    // receipt, marked ENVIADA. Otherwise no function is called and the WORKFLOW mark is set with
    // the state for approval.
    if (possuiAlcada())
        MudaSituacao(QStringLiteral("SELECT ORBEQ_MAT.APROVA_ORDEM_COMPRA_DIRETA(CAST(:1 AS NUMERIC), "
                                    "CAST(:2 AS VARCHAR2))"),
                     QStringLiteral("fechada"),
                     {{"SITUACAO_COMPRA", Variant(QStringLiteral("Aguardando Recebimento"))},
                      {"ENVIADA", Variant(1)}});
    else
        MudaSituacao(QString(), QStringLiteral("fechada"),
                     {{"WORKFLOW", Variant(1)},
                      {"SITUACAO_COMPRA", Variant(QStringLiteral("Liberado Aprovação"))}});
    B_FecharReabrir->setText(QStringLiteral("&Reabrir"));
    permiteAlteracao = false;
    FinalizaFechamento();
}

void TF_OrdemCompraDiretaDetalhe::ReabreOrdem()
{
    if (Dialogs().Confirmation(QStringLiteral("Confirma a Reabertura da Ordem de Compra Direta?"),
                               Buttons::YesNo) != mrYes)
        return;
    // This function takes only the order's sequence, but MudaSituacao passes the user as well; the
    // WHERE clause gives :2 a place in the statement. Both WORKFLOW and ENVIADA are cleared
    // because either closing path may have set its own.
    MudaSituacao(QStringLiteral("SELECT ORBEQ_MAT.REABRE_ORDEM_COMPRA_DIRETA(CAST(:1 AS NUMERIC)) "
                                "WHERE CAST(:2 AS VARCHAR2) IS NOT NULL"),
                 QStringLiteral("reaberta"),
                 {{"WORKFLOW", Variant(0)},
                  {"SITUACAO_COMPRA", Variant(QStringLiteral("Pendente"))},
                  {"ENVIADA", Variant(0)}});
    B_FecharReabrir->setText(QStringLiteral("&Fechar"));
    permiteAlteracao = true;
    FinalizaFechamento();
}
