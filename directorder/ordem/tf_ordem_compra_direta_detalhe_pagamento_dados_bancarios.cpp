/*
 * Shows one supplier's payment preference and bank data and writes them back after checking them.
 * AbreFornecedor reads the row, FormShow puts it into edit, and the payment form chosen (deposit,
 * boleto or PIX) decides which controls are enabled and which columns are mandatory or cleared.
 * Saving goes through B_GravaDadosClick: ValidaDadosBancarios checks the fields, then
 * gravaDadosBancarios locks the stored row, compares it with what was read and updates it by its
 * own SQL. Each refusal goes through Recusa, which leaves by exception, so the steps after it do
 * not run.
 */
#include "directorder/ordem/tf_ordem_compra_direta_detalhe_pagamento_dados_bancarios.h"

#include "core_xe/bases/controles_xe.h"
#include "core_xe/dialogs/tf_pesquisa_global_xe.h"
#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "directorder/ordem/linha_ordem.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/direitos_sessao.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_text.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/foco.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCursor>
#include <QToolButton>

using namespace vex::platform;

namespace {

// The number columns are read as text, which is why the bank look-up writes CODIGO_BANCO as a
// string and Inteiro turns the texts back into numbers on saving. The left join keeps a supplier
// that has no bank yet; DESCRICAO_BANCO comes from the bank table and is only displayed.
const char *const SqlFornecedorDadosBancario = R"(
SELECT F.CODIGO_FORNECEDOR, F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.NOME_FANTASIA,
       F.CODIGO_FORNECEDOR || '   ' || F.RAZAO_SOCIAL NOME_FORNECEDOR,
       F.FORMA_LANCAMENTO,
       CAST(F.CODIGO_BANCO AS VARCHAR2(20)) CODIGO_BANCO, B.NOME DESCRICAO_BANCO,
       CAST(F.CODIGO_AGENCIA AS VARCHAR2(20)) CODIGO_AGENCIA, F.DIGITO_AGENCIA,
       CAST(F.CONTA_CORRENTE_FORNECEDOR AS VARCHAR2(20)) CONTA_CORRENTE_FORNECEDOR,
       F.DIGITO_CONTA_CORRENTE, F.TIPO_CHAVE, F.CHAVE_PIX
  FROM ORBEQ_MAT.FORNECEDOR F
  LEFT JOIN ORBEQ_FIN.BANCO B ON B.CODIGO_BANCO = F.CODIGO_BANCO
 WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR
)";

// The parameters go by position. Their order must stay that of `valores` in gravaDadosBancarios
// and of the columns in SqlDadosBancariosGravados, which AlteradosPorOutro compares by index.
const char *const SqlGravaDadosBancarios = R"(
UPDATE ORBEQ_MAT.FORNECEDOR
   SET FORMA_LANCAMENTO = :1, CODIGO_BANCO = :2, CODIGO_AGENCIA = :3, DIGITO_AGENCIA = :4,
       CONTA_CORRENTE_FORNECEDOR = :5, DIGITO_CONTA_CORRENTE = :6, TIPO_CHAVE = :7, CHAVE_PIX = :8
 WHERE CODIGO_FORNECEDOR = :9
)";

// The supplier's payment columns as they are stored now, locked, read as the form reads them.
const char *const SqlDadosBancariosGravados = R"(
SELECT F.FORMA_LANCAMENTO, CAST(F.CODIGO_BANCO AS VARCHAR2(20)) CODIGO_BANCO,
       CAST(F.CODIGO_AGENCIA AS VARCHAR2(20)) CODIGO_AGENCIA, F.DIGITO_AGENCIA,
       CAST(F.CONTA_CORRENTE_FORNECEDOR AS VARCHAR2(20)) CONTA_CORRENTE_FORNECEDOR,
       F.DIGITO_CONTA_CORRENTE, F.TIPO_CHAVE, F.CHAVE_PIX
  FROM ORBEQ_MAT.FORNECEDOR F
 WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR
   FOR UPDATE
)";

const char *const SqlPesquisaBanco =
    "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM ORBEQ_FIN.BANCO ORDER BY NOME";

// The tail of the refusal messages. It brings its own leading "!", so the text before it ends
// without punctuation: "Banco 999 não cadastrado" + Verifique.
const QString Verifique = QStringLiteral("! Por favor, verifique!!");

// Every character a digit (and at least one).
bool SoDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (!c.isDigit())
            return false;
    return true;
}

// The digits of a whole number without its leading zeros ("" for 0).
QString Significativos(const QString &texto)
{
    // "00123" gives "123" and "000" gives "", so callers test for zero with isEmpty().
    QString numero = texto;
    while (numero.startsWith(QLatin1Char('0')))
        numero.remove(0, 1);
    return numero;
}

// A text that the column of `digitos` digits can hold as a whole number.
bool InteiroValido(const QString &texto, int digitos)
{
    // Leading zeros do not count against the column's size: with 5 digits "000123" passes as 123,
    // while "123456" and "12-3" fail.
    return SoDigitos(texto) && Significativos(texto).size() <= digitos;
}

// The text as the column's whole number; 0, an empty text and anything else give Null.
Variant Inteiro(const QString &texto, int digitos)
{
    // Bad text becomes Null without any message, so a save has to run ValidaDadosBancarios first;
    // otherwise a mistyped account would be stored as empty.
    if (!InteiroValido(texto, digitos) || Significativos(texto).isEmpty())
        return Variant();
    // Cannot overflow: the largest size asked for here is 15 digits, well inside 64 bits.
    return Variant(Significativos(texto).toLongLong());
}

// Digits and backspace only, "+55" before the first digit of a telephone key.
class TeclaChavePix : public QObject {
public:
    TeclaChavePix(QWidget *memo, TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios *form)
        : QObject(memo), form_(form)
    {
        // The memo is also the parent, so the filter is destroyed together with the control it
        // watches.
        memo->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const QString texto = static_cast<QKeyEvent *>(evento)->text();
        // Keys that produce no text, such as the arrows, pass on to the memo untouched.
        if (texto.isEmpty())
            return false;
        // Returning true from an event filter swallows the key, hence the negation: ChavePixTecla
        // answers whether the key is accepted.
        return !form_->ChavePixTecla(texto.at(0));
    }

private:
    TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios *form_;
};

} // namespace

// The query and its data source are created before CriaControles because the controls are bound to
// them there. Nothing is opened yet; the supplier is chosen later by AbreFornecedor.
TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios(
    QWidget *owner)
    : TCF_DetailGridXE(owner)
{
    setObjectName(QStringLiteral("F_OrdemCompraDiretaDetalhePagamentoDadosBancarios"));
    setWindowTitle(QStringLiteral("Preferência de Pagamento e Dados Bancários"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(640, 360);

    Qr_FornecedorDadosBancario = new Query(this);
    Qr_FornecedorDadosBancario->setObjectName(QStringLiteral("Qr_FornecedorDadosBancario"));
    Qr_FornecedorDadosBancario->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    Qr_FornecedorDadosBancario->SQL.SetText(QString::fromUtf8(SqlFornecedorDadosBancario));
    // The handler uses controls that CriaControles creates further down, so the query must not be
    // opened before that call.
    Qr_FornecedorDadosBancario->AfterScroll = [this](Dataset &) { Qr_FornecedorDadosBancarioAfterScroll(); };
    DS_FornecedorDadosBancario = new DataSource(this);
    DS_FornecedorDadosBancario->SetDataSet(Qr_FornecedorDadosBancario);
    CriaControles();

    // The form edits an existing supplier's row and has no insert, so the base's "new" button and
    // action are taken away.
    B_Novo->hide();
    Novo1->setEnabled(false);
    // The base's save gives way to the checked one.
    B_Grava->disconnect(this);
    Grava1->disconnect(this);
    // Must come after the two disconnects: they drop every connection from these senders to this
    // form and would remove the new ones as well.
    Connect(B_Grava, &QToolButton::clicked, this,
            &TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::B_GravaDadosClick);
    Connect(Grava1, &QAction::triggered, this,
            &TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::B_GravaDadosClick);
}

// Lays the bound controls out on a grid of five columns and attaches their handlers at the end.
void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::CriaControles()
{
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlDados"));
    auto *grade = new QGridLayout(painel);
    // Puts a control on the panel and binds it to one field. Being generic, it returns the
    // concrete type, so the result can go straight into the typed member.
    auto ligado = [this, painel](auto *controle, const char *nome, const char *campo) {
        controle->setParent(painel);
        controle->setObjectName(QString::fromLatin1(nome));
        controle->SetDataSource(DS_FornecedorDadosBancario);
        controle->SetDataField(QString::fromLatin1(campo));
        return controle;
    };
    int linha = 0;
    // Captures `linha` by reference, so a label lands on the row current at the call. Call it
    // before the control whose addWidget does `linha++`.
    auto rotulo = [&](const char *texto, int coluna) {
        grade->addWidget(new QLabel(QString::fromUtf8(texto), painel), linha, coluna);
    };

    rotulo("Fornecedor", 0);
    txtFornecedor = ligado(new DBText, "txtFornecedor", "NOME_FORNECEDOR");
    grade->addWidget(txtFornecedor, linha++, 1, 1, 4);

    DBRG_FormaLancamento = ligado(new DBRadioGroup, "DBRG_FormaLancamento", "FORMA_LANCAMENTO");
    DBRG_FormaLancamento->setTitle(QStringLiteral("Forma de Pagamento"));
    DBRG_FormaLancamento->SetItems({QStringLiteral("Depósito"), QStringLiteral("Boleto Bancário"),
                                    QStringLiteral("PIX")});
    // The values written to FORMA_LANCAMENTO, in the order of the captions above.
    // AplicaFormaLancamento, ValidaDadosBancarios and gravaDadosBancarios compare against these
    // same letters.
    DBRG_FormaLancamento->SetValues({QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("P")});
    DBRG_FormaLancamento->SetColumns(3);
    grade->addWidget(DBRG_FormaLancamento, linha++, 0, 1, 5);

    rotulo("Banco", 0);
    DBE_Banco = ligado(new DBEdit, "DBE_Banco", "CODIGO_BANCO");
    // Limits typing to 3 characters; a bank picked in the look-up is written directly into the
    // field, and the checks accept up to 5 digits.
    DBE_Banco->setMaxLength(3);
    grade->addWidget(DBE_Banco, linha, 1);
    SB_Banco = new QToolButton(painel);
    SB_Banco->setObjectName(QStringLiteral("SB_Banco"));
    SB_Banco->setText(QStringLiteral("..."));
    grade->addWidget(SB_Banco, linha, 2);
    txtDescricaoBanco = ligado(new DBText, "txtDescricaoBanco", "DESCRICAO_BANCO");
    grade->addWidget(txtDescricaoBanco, linha++, 3, 1, 2);

    rotulo("Agência", 0);
    DBE_Agencia = ligado(new DBEdit, "DBE_Agencia", "CODIGO_AGENCIA");
    grade->addWidget(DBE_Agencia, linha, 1);
    rotulo("Digito", 3);
    DBE_DigitoAgencia = ligado(new DBEdit, "DBE_DigitoAgencia", "DIGITO_AGENCIA");
    DBE_DigitoAgencia->setMaxLength(10);
    grade->addWidget(DBE_DigitoAgencia, linha++, 4);

    rotulo("Conta", 0);
    DBE_ContaCorrente = ligado(new DBEdit, "DBE_ContaCorrente", "CONTA_CORRENTE_FORNECEDOR");
    grade->addWidget(DBE_ContaCorrente, linha, 1);
    rotulo("Digito", 3);
    DBE_DigitoConta = ligado(new DBEdit, "DBE_DigitoConta", "DIGITO_CONTA_CORRENTE");
    DBE_DigitoConta->setMaxLength(10);
    grade->addWidget(DBE_DigitoConta, linha++, 4);

    DBRG_TipoChavePix = ligado(new DBRadioGroup, "DBRG_TipoChavePix", "TIPO_CHAVE");
    DBRG_TipoChavePix->setTitle(QStringLiteral("Tipo Chave Pix"));
    DBRG_TipoChavePix->SetItems({QStringLiteral("Telefone"), QStringLiteral("E-mail"),
                                 QStringLiteral("CPF/CNPJ"), QStringLiteral("Chave Aleatória")});
    // The order matters as well as the values: DBRG_TipoChavePixChange uses the item's position as
    // index into its table of lengths, and the key checks compare with "01", "02" and "03".
    DBRG_TipoChavePix->SetValues(
        {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")});
    DBRG_TipoChavePix->SetColumns(4);
    // Key type and key start disabled; AplicaFormaLancamento and AplicaTipoChave open them once
    // PIX and then a key type are chosen.
    DBRG_TipoChavePix->setEnabled(false);
    grade->addWidget(DBRG_TipoChavePix, linha++, 0, 1, 5);

    rotulo("Chave Pix", 0);
    DBM_ChavePix = ligado(new DBMemo, "DBM_ChavePix", "CHAVE_PIX");
    DBM_ChavePix->setEnabled(false);
    grade->addWidget(DBM_ChavePix, linha++, 1, 1, 4);
    layout()->addWidget(painel);

    // Upper case as typed in the bank and account edits.
    for (DBEdit *edit : {DBE_Banco, DBE_Agencia, DBE_ContaCorrente})
        Connect(edit, &QLineEdit::textEdited, this, [edit](const QString &texto) {
            // Qt emits textEdited for the user's edits and not for setText, so the correction
            // below does not call this handler again.
            if (texto != texto.toUpper()) {
                // setText moves the cursor to the end; without restoring it, a letter typed in the
                // middle of the text would send the following ones to the end.
                const int posicao = edit->cursorPosition();
                edit->setText(texto.toUpper());
                edit->setCursorPosition(posicao);
            }
        });
    new TeclaPesquisa(DBE_Banco, SB_Banco);
    new TeclaChavePix(DBM_ChavePix, this);
    // Handlers are attached once all the controls exist, since one control's handler changes
    // others: a click on the payment form enables or disables the key and the account edits.
    DBE_Banco->OnExit = [this](QObject *) { DBE_BancoExit(); };
    DBM_ChavePix->OnExit = [this](QObject *) { DBM_ChavePixExit(); };
    DBRG_FormaLancamento->OnClick = [this](QObject *) { DBRG_FormaLancamentoClick(); };
    DBRG_TipoChavePix->OnClick = [this](QObject *) { DBRG_TipoChavePixClick(); };
    DBRG_TipoChavePix->OnChange = [this](QObject *) { DBRG_TipoChavePixChange(); };
    Connect(SB_Banco, &QToolButton::clicked, this,
            &TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::SB_BancoClick);
}

// Loads the supplier to be edited. Call it before the form is shown, because FormShow puts the row
// opened here into edit.
void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::AbreFornecedor(const Variant &codigoFornecedor)
{
    MainTable = Qr_FornecedorDadosBancario;
    // Read again at each opening, so the save button and action follow the session's present
    // rights; B_GravaDadosClick tests the same flag.
    NO_Update = LeDireitosSessao(ConexaoXE()).NO_Update;
    // Without the update right the data are only shown.
    B_Grava->setEnabled(!NO_Update);
    Grava1->setEnabled(!NO_Update);
    // Closed first so that the open below runs the query again with the new supplier code.
    Qr_FornecedorDadosBancario->Close();
    Qr_FornecedorDadosBancario->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetValue(codigoFornecedor);
    Qr_FornecedorDadosBancario->Open();
    // Brings the controls in line with the row just read. The result depends on the row alone, so
    // running it again after the AfterScroll handler changes nothing.
    Qr_FornecedorDadosBancarioAfterScroll();
}

void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::FormShow()
{
    TCF_DetailGridXE::FormShow();
    // With no row for the supplier code there is nothing to edit, and B_GravaDadosClick also
    // returns at once in that case.
    if (!Qr_FornecedorDadosBancario->IsEmpty())
        Qr_FornecedorDadosBancario->Edit();
}

QString TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::Texto(const char *campo) const
{
    // Trimmed, so a field holding only blanks counts as empty in the mandatory checks and is
    // stored as Null.
    return Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(campo))->AsString().trimmed();
}

void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::Limpa(std::initializer_list<const char *> campos)
{
    for (const char *campo : campos) {
        Field *f = Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(campo));
        // Fields already Null are left alone, so clearing an empty column does not count as a
        // change to the row.
        if (!f->Value().IsNull())
            f->SetValue(Variant());
    }
}

void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::Qr_FornecedorDadosBancarioAfterScroll()
{
    // With no row an empty payment form is applied, which disables the key type, the key and the
    // agency and account edits.
    AplicaFormaLancamento(Qr_FornecedorDadosBancario->IsEmpty() ? QString() : Texto("FORMA_LANCAMENTO"));
}

void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::DBRG_FormaLancamentoClick()
{
    AplicaFormaLancamento(DBRG_FormaLancamento->Value());
}

// Adjusts the controls to a payment form: "P" opens the key type, "D" opens agency and account,
// and any other value closes both groups. The bank edit stays as it is, since a bank can be given
// with all three forms.
void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::AplicaFormaLancamento(const QString &forma)
{
    const bool pix = forma == QLatin1String("P");
    DBRG_TipoChavePix->setEnabled(pix);
    // A key type left over from PIX is removed from the row at once. The key itself stays until
    // ValidaDadosBancarios clears it for the boleto or the deposit.
    if (!pix && !Texto("TIPO_CHAVE").isEmpty()) {
        // This also runs from AfterScroll, when the row is still in browse, and the field is
        // written next.
        if (Qr_FornecedorDadosBancario->State() == dsBrowse)
            Qr_FornecedorDadosBancario->Edit();
        Limpa({"TIPO_CHAVE"});
    }
    // Has to follow the setEnabled above, because AplicaTipoChave reads whether the key type group
    // is enabled.
    AplicaTipoChave();
    const bool deposito = forma == QLatin1String("D");
    for (DBEdit *edit : {DBE_Agencia, DBE_DigitoAgencia, DBE_ContaCorrente, DBE_DigitoConta}) {
        edit->setEnabled(deposito);
        edit->setStyleSheet(deposito ? QStringLiteral("background: white;")
                                     : QStringLiteral("background: #d4d0c8;"));
    }
}

void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::AplicaTipoChave()
{
    // The key can be typed only with PIX selected and a key type chosen, as the type decides which
    // characters and lengths are accepted.
    DBM_ChavePix->setEnabled(DBRG_TipoChavePix->isEnabled() && DBRG_TipoChavePix->ItemIndex() >= 0);
}

void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::DBRG_TipoChavePixClick()
{
    AplicaTipoChave();
}

void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::DBRG_TipoChavePixChange()
{
    // Longest key per type, by item position: telephone 14 ("+55" and 11 digits), e-mail 77,
    // CPF/CNPJ 14, random key 40. Adding a key type needs an entry here too.
    static const int tamanhos[] = {14, 77, 14, 40};
    const int tipo = DBRG_TipoChavePix->ItemIndex();
    DBM_ChavePix->SetMaxLength(tipo >= 0 ? tamanhos[tipo] : 0);
    AplicaTipoChave();
}

// Answers whether the memo may take the key. Telephone and CPF/CNPJ accept digits and backspace;
// the other types accept everything.
bool TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::ChavePixTecla(QChar tecla)
{
    const QString tipo = DBRG_TipoChavePix->Value();
    if (tipo != QLatin1String("01") && tipo != QLatin1String("03"))
        return true;
    if (tecla != QChar(u'\b') && !tecla.isDigit())
        return false;
    const QString atual = DBM_ChavePix->toPlainText();
    // The filter runs before the memo inserts the key, so `atual` is the text without it. With "1"
    // in the memo and "1" pressed, the text becomes "+551" and the memo then adds the key, giving
    // "+5511".
    if (tipo == QLatin1String("01") && atual.size() == 1 && atual.at(0).isDigit()) {
        DBM_ChavePix->setPlainText(QStringLiteral("+55") + atual);
        // setPlainText puts the cursor back at the start; without this move the pending digit
        // would land before the "+".
        DBM_ChavePix->moveCursor(QTextCursor::End);
    }
    return true;
}

// An early check when the key is left. An empty key passes here and is refused on saving, if the
// form is PIX.
void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::DBM_ChavePixExit()
{
    const QString tipo = DBRG_TipoChavePix->Value();
    const QString chave = Texto("CHAVE_PIX");
    if (chave.isEmpty())
        return;
    if (tipo == QLatin1String("02") && !chave.contains(QLatin1Char('@')))
        Recusa(QStringLiteral("Padrão tipo chave E-mail está incorreto! Por favor, verifique!"), nullptr);
    // 11 characters for a CPF, 14 for a CNPJ. This looks at the length alone; ValidaDadosBancarios
    // also demands digits, so "123.456.789-01", 14 characters long, passes here and is refused
    // there.
    if (tipo == QLatin1String("03") && chave.size() != 11 && chave.size() != 14)
        Recusa(QStringLiteral("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!"), nullptr);
}

void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::SB_BancoClick()
{
    if (!SB_Banco->isEnabled())
        return;
    DBE_Banco->setFocus();
    const Variant codigo = F_PesquisaGlobalXE->Open(QString::fromUtf8(SqlPesquisaBanco), 1, 2, 1,
                                                    pgWordSearch, QString());
    // Without a chosen bank the row stays as it was.
    if (codigo.IsNull())
        return;
    if (Qr_FornecedorDadosBancario->State() == dsBrowse)
        Qr_FornecedorDadosBancario->Edit();
    Qr_FornecedorDadosBancario->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetValue(Variant(codigo.AsString()));
    // The code was written by program, so the exit step is called directly to look up and show the
    // bank's name.
    DBE_BancoExit();
}

// Keeps DESCRICAO_BANCO in step with the typed code. An empty code or one of zeros means no bank
// and just clears the name; a code that is malformed or not registered clears it and is refused.
void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::DBE_BancoExit()
{
    const QString codigo = Texto("CODIGO_BANCO");
    if (codigo.isEmpty() || (SoDigitos(codigo) && Significativos(codigo).isEmpty())) {
        Limpa({"DESCRICAO_BANCO"});
        return;
    }
    // Text that is not a number of up to 5 digits gives Null, which skips the database query and
    // ends in the same "não cadastrado" refusal.
    const Variant numero = Inteiro(codigo, 5);
    const Variant nome =
        numero.IsNull() ? Variant()
                        : ConexaoXE().Value(QStringLiteral("SELECT NOME FROM ORBEQ_FIN.BANCO WHERE "
                                                           "CODIGO_BANCO = CAST(:1 AS NUMERIC)"),
                                            {numero});
    if (nome.IsNull()) {
        Limpa({"DESCRICAO_BANCO"});
        Recusa(QStringLiteral("Atenção! Banco ") + codigo + QStringLiteral(" não cadastrado") + Verifique,
               nullptr);
    }
    Qr_FornecedorDadosBancario->FieldByName(QStringLiteral("DESCRICAO_BANCO"))->SetValue(nome);
}

// Shows the message and leaves through Abort, so it does not return to the caller. The checks and
// gravaDadosBancarios count on this: they have no return of their own after a refusal.
void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::Recusa(const QString &mensagem, QWidget *controle)
{
    Dialogs().Error(mensagem);
    // The control may be absent or unable to take the focus, for example when it is disabled; the
    // message is then all the user gets.
    if (controle && PodeReceberFoco(controle, this))
        controle->setFocus();
    Abort();
}

// Checks the fields for the chosen payment form and then clears the columns that form does not
// use. Clearing comes last in each branch, so a refused save keeps what the user had typed, and
// the first failing check decides the message and the focus.
void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::ValidaDadosBancarios()
{
    const QString forma = Texto("FORMA_LANCAMENTO");
    auto obrigatorio = [this](const char *campo, const char *nome, QWidget *controle) {
        if (Texto(campo).isEmpty())
            Recusa(QStringLiteral("Atenção! É obrigatório informar ") + QString::fromUtf8(nome) + Verifique,
                   controle);
    };
    // A bank, agency or account is stored as a whole number: anything else is refused.
    auto inteiro = [this](const char *campo, const char *nome, int digitos, QWidget *controle) {
        const QString texto = Texto(campo);
        // An empty text is accepted here because obrigatorio handles it where the column is
        // mandatory; with PIX the bank may stay empty.
        if (!texto.isEmpty() && !InteiroValido(texto, digitos))
            Recusa(QStringLiteral("Atenção! ") + QString::fromUtf8(nome) +
                       QStringLiteral(" deve ser um número inteiro de até ") + QString::number(digitos) +
                       QStringLiteral(" dígitos") + Verifique,
                   controle);
    };
    // The boleto needs just the bank; account and key data from an earlier choice are removed.
    if (forma == QLatin1String("B")) {
        obrigatorio("CODIGO_BANCO", "o Banco", DBE_Banco);
        inteiro("CODIGO_BANCO", "O Banco", 5, DBE_Banco);
        Limpa({"CODIGO_AGENCIA", "DIGITO_AGENCIA", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_CORRENTE",
               "TIPO_CHAVE", "CHAVE_PIX"});
    } else if (forma == QLatin1String("D")) {
        obrigatorio("CODIGO_BANCO", "o Banco", DBE_Banco);
        obrigatorio("CODIGO_AGENCIA", "a Agência", DBE_Agencia);
        obrigatorio("DIGITO_AGENCIA", "o Digito da Agência", DBE_DigitoAgencia);
        obrigatorio("CONTA_CORRENTE_FORNECEDOR", "a Conta", DBE_ContaCorrente);
        obrigatorio("DIGITO_CONTA_CORRENTE", "o Digito da Conta", DBE_DigitoConta);
        inteiro("CODIGO_BANCO", "O Banco", 5, DBE_Banco);
        inteiro("CODIGO_AGENCIA", "A Agência", 10, DBE_Agencia);
        inteiro("CONTA_CORRENTE_FORNECEDOR", "A Conta", 15, DBE_ContaCorrente);
        Limpa({"TIPO_CHAVE", "CHAVE_PIX"});
    } else if (forma == QLatin1String("P")) {
        obrigatorio("TIPO_CHAVE", "o Tipo Chave Pix", DBRG_TipoChavePix);
        obrigatorio("CHAVE_PIX", "a Chave Pix", DBM_ChavePix);
        const QString tipo = Texto("TIPO_CHAVE");
        const QString chave = Texto("CHAVE_PIX");
        if (tipo == QLatin1String("02") && !chave.contains(QLatin1Char('@')))
            Recusa(QStringLiteral("Padrão tipo chave E-mail está incorreto! Por favor, verifique!"),
                   DBM_ChavePix);
        if (tipo == QLatin1String("03") && (!SoDigitos(chave) || (chave.size() != 11 && chave.size() != 14)))
            Recusa(QStringLiteral("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!"),
                   DBM_ChavePix);
        // "+55" and at least 11 digits: "+5511900000000" has 14 characters and passes,
        // "+551130000000" has 13 and is refused.
        if (tipo == QLatin1String("01") &&
            (chave.size() < 14 || !chave.startsWith(QLatin1String("+55")) || !SoDigitos(chave.mid(3))))
            Recusa(QStringLiteral("Padrão tipo chave Telefone está incorreto! Por favor, verifique!"),
                   DBM_ChavePix);
        inteiro("CODIGO_BANCO", "O Banco", 5, DBE_Banco);
        Limpa({"CODIGO_AGENCIA", "DIGITO_AGENCIA", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_CORRENTE"});
    } else {
        Recusa(QStringLiteral("Atenção! É obrigatório informar a Forma de Pagamento") + Verifique,
               DBRG_FormaLancamento);
    }
}

// Writes the eight payment columns with a direct UPDATE built from the field texts. It expects
// ValidaDadosBancarios to have passed and cleared the columns that do not apply.
void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::gravaDadosBancarios()
{
    const QString forma = Texto("FORMA_LANCAMENTO");
    const bool pix = forma == QLatin1String("P");
    auto texto = [this](const char *campo) {
        const QString valor = Texto(campo);
        return valor.isEmpty() ? Variant() : Variant(valor);
    };
    // In the order of the UPDATE's parameters. The supplier code must stay last: AlteradosPorOutro
    // and the message below take it with back().
    const std::vector<Variant> valores{
        Variant(forma),
        Inteiro(Texto("CODIGO_BANCO"), 5),
        Inteiro(Texto("CODIGO_AGENCIA"), 10),
        texto("DIGITO_AGENCIA"),
        Inteiro(Texto("CONTA_CORRENTE_FORNECEDOR"), 15),
        texto("DIGITO_CONTA_CORRENTE"),
        pix ? texto("TIPO_CHAVE") : Variant(),
        pix ? texto("CHAVE_PIX") : Variant(),
        Qr_FornecedorDadosBancario->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()};
    Database &banco = ConexaoXE();
    // Check and update share one transaction, so the row lock taken by AlteradosPorOutro lasts
    // until the commit. If the caller already has a transaction open, committing or rolling back
    // is left to it.
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        // Every payment column is written: one another session changed since the form read it
        // would go back to what this form shows.
        if (AlteradosPorOutro(valores)) {
            // Rolled back before the message, so the supplier's row is not kept locked while the
            // user reads it.
            if (propria)
                banco.Rollback();
            Recusa(QStringLiteral(
                       "ATENÇÃO! A Preferência de Pagamento e os Dados Bancários deste Fornecedor "
                       "foram alterados por outro usuário! Por favor, saia e entre novamente nesta "
                       "tela para Atualizar os dados!"),
                   nullptr);
        }
        const long long linhas = banco.Exec(QString::fromUtf8(SqlGravaDadosBancarios), valores);
        // No row updated means the supplier was deleted after the form read it.
        if (linhas != 1) {
            if (propria)
                banco.Rollback();
            Recusa(QStringLiteral("Atenção! O Fornecedor ") + valores.back().AsString() +
                       QStringLiteral(" não foi encontrado") + Verifique,
                   nullptr);
        }
        if (propria)
            banco.Commit();
    } catch (const DatabaseError &) {
        // The error may come after the transaction has already ended, so it is rolled back only
        // while still open; the error then goes on to the caller.
        if (propria && banco.InTransaction())
            banco.Rollback();
        throw;
    }
}

// Locks the stored row and tells whether saving would undo another session's change.
bool TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::AlteradosPorOutro(
    const std::vector<Variant> &valores)
{
    auto gravados = NovaQueryXE(QString::fromUtf8(SqlDadosBancariosGravados));
    gravados->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetValue(valores.back());
    gravados->Open();
    // A missing row is not reported as a change; the UPDATE then touches no row and the caller
    // gives the "não foi encontrado" message.
    if (gravados->IsEmpty())
        return false;
    for (int i = 0; i < gravados->FieldCount(); ++i) {
        Field *guardado = gravados->FieldByNumber(i);
        // OldValue is the field as the form read it, before the user's typing.
        const Variant lido =
            Qr_FornecedorDadosBancario->FieldByName(guardado->FieldName())->OldValue();
        // A conflict needs the stored value to differ both from what was read and from what will
        // be written. Read "D", now stored "P": writing "D" is refused, while writing "P" agrees
        // with the other session and passes.
        if (!MesmoValor(guardado->Value(), lido) &&
            !MesmoValor(guardado->Value(), valores[size_t(i)]))
            return true;
    }
    return false;
}

void TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios::B_GravaDadosClick()
{
    if (NO_Update || Qr_FornecedorDadosBancario->IsEmpty())
        return;
    try {
        // A click on a tool button does not take the focus, so the control being typed in has not
        // been left yet. Its exit step and the focus change come first because
        // ValidaDadosBancarios reads the fields, not the controls.
        ExecutaOnExit();
        if (PodeReceberFoco(DBRG_FormaLancamento, this))
            DBRG_FormaLancamento->setFocus();
        ValidaDadosBancarios();
        gravaDadosBancarios();
    } catch (...) {
        // After a refusal or a database error the row is put back into edit if needed, so the user
        // can correct the data and save again.
        if (Qr_FornecedorDadosBancario->State() == dsBrowse)
            Qr_FornecedorDadosBancario->Edit();
        throw;
    }
    // Reached only when the data were written; a failure leaves by the exception above and the
    // form stays open.
    SetModalResult(mrOk);
}
