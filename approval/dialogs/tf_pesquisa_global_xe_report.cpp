/*
 * Shows a modal pick list over SQL supplied by the caller and hands back the chosen row. Open
 * decides which column is the active flag, keeps it in campoAtivo_ and starts the base's search
 * dialog; the overrides then read campoAtivo_ to hide that column, filter on it and colour the
 * rows. Searches started here go through Localiza, and FormClose stores the accepted row in
 * escolhida_ for Open to return. parametrosPesquisa must be filled before Open, which resets it at
 * the end.
 */
#include "approval/dialogs/tf_pesquisa_global_xe_report.h"

#include "core_xe/shell/tglobal_library.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/barra_ferramentas.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_grid_model.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/tcolor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using namespace vex::platform;

TF_PesquisaGlobalXEReport *F_PesquisaGlobalXEReport = nullptr;

TF_PesquisaGlobalXEReport::TF_PesquisaGlobalXEReport(QWidget *owner)
    : TPesquisaGlobalCampos(owner, {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                    QStringLiteral("Contendo")})
{
    setObjectName(QStringLiteral("F_PesquisaGlobalXEReport"));
    Query->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    B_Localiza = CriaBotao(ToolBar1, "B_Localiza", QStringLiteral("&Localizar"),
                           QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    DefineBotaoPesquisa(B_Localiza);
    Pesquisar1->setText(QStringLiteral("&Localizar"));

    pnlAtivo = new QFrame(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto *linha = new QHBoxLayout(pnlAtivo);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    linha->addWidget(chkAtivos);
    linha->addWidget(chkInativos);
    Panel1->layout()->addWidget(pnlAtivo);
    pnlAtivo->hide();

    Connect(B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobalXEReport::B_LocalizaClick);
    Connect(Word_Search, &QLineEdit::textChanged, this,
            &TF_PesquisaGlobalXEReport::Word_SearchChange);
    // The signal is clicked, not toggled, so the setChecked calls in FormShow do not start a
    // search of their own.
    Connect(chkAtivos, &QCheckBox::clicked, this, &TF_PesquisaGlobalXEReport::chkAtivosClick);
    Connect(chkInativos, &QCheckBox::clicked, this, &TF_PesquisaGlobalXEReport::chkAtivosClick);
    LimpaParametros();
}

void TF_PesquisaGlobalXEReport::LimpaParametros()
{
    parametrosPesquisa = TParametrosPesquisa();
}

QString TF_PesquisaGlobalXEReport::Predicado(const QString &operador, const QString &valor) const
{
    return TPesquisaGlobalCampos::Predicado(operador, valor).Texto;
}

std::optional<QStringList> TF_PesquisaGlobalXEReport::Open()
{
    // The instance is reused, and FormClose leaves escolhida_ alone on a cancel, so the row of the
    // previous call has to go first.
    escolhida_.reset();
    try {
        campoAtivo_ = parametrosPesquisa.nomeCampoAtivo;
        // A substring test that ignores case: a statement with "f.ativo" in it gives ATIVO. With
        // campoAtivo_ empty the panel is hidden and the flag steps below do nothing.
        if (campoAtivo_.isEmpty() &&
            parametrosPesquisa.Sql.contains(QLatin1String("ATIVO"), Qt::CaseInsensitive))
            campoAtivo_ = QStringLiteral("ATIVO");
        pnlAtivo->setVisible(!campoAtivo_.isEmpty());
        AbrePesquisa(parametrosPesquisa.Sql, 1,
                     static_cast<int>(parametrosPesquisa.DefaultField.AsInteger()),
                     static_cast<int>(parametrosPesquisa.DefaultOperator.AsInteger()), pgWordSearch,
                     QString());
    } catch (const std::exception &) {
        // A failure is shown, never taken for a cancel.
        Application::Instance().HandleException(this, std::current_exception());
        // FormClose may already have stored a row when the error came, and a failed call must
        // answer nothing.
        escolhida_.reset();
    }
    LimpaParametros();
    return escolhida_;
}

void TF_PesquisaGlobalXEReport::FormShow()
{
    Word_Search->setFocus();
    Word_Search->selectAll();
    // Set before Localiza because CondicaoAdicional reads both boxes: each showing starts with
    // active rows only.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // The first listing is filtered by the text remembered from the previous call.
    Localiza(true);
}

void TF_PesquisaGlobalXEReport::FormClose(CloseAction &)
{
    if (ModalResult() != mrOk || !Query->Active() || Query->IsEmpty())
        return;
    // Hidden columns are copied too, so a caller's index follows the query's field order and not
    // what the grid shows.
    QStringList valores;
    for (const Field *campo : Query->Fields())
        valores << campo->AsString();
    escolhida_ = valores;
}

void TF_PesquisaGlobalXEReport::Localiza(bool abertura)
{
    // With both boxes cleared no situation is asked for, so the search is not run. Without a flag
    // column the boxes are ignored.
    if (!campoAtivo_.isEmpty() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        Dialogs().MessageDlg(
            QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
            Message::Information, Buttons::Ok);
        return;
    }
    abertura_ = abertura;
    ExecutaPesquisa();
    abertura_ = false;
}

void TF_PesquisaGlobalXEReport::B_LocalizaClick()
{
    Localiza(false);
}

void TF_PesquisaGlobalXEReport::Pesquisar()
{
    B_LocalizaClick();
}

void TF_PesquisaGlobalXEReport::chkAtivosClick()
{
    Localiza(false);
}

void TF_PesquisaGlobalXEReport::Word_SearchChange()
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

bool TF_PesquisaGlobalXEReport::ColunaOculta(const QString &NomeCampo) const
{
    return !campoAtivo_.isEmpty() && NomeCampo.compare(campoAtivo_, Qt::CaseInsensitive) == 0;
}

void TF_PesquisaGlobalXEReport::DepoisDePreencherCampos()
{
    if (campoAtivo_.isEmpty())
        return;
    // MatchFixedString compares the whole text without regard to case, so "Ativo" is removed and
    // an entry such as "INATIVO" stays.
    const int ativo = ComboBox1->findText(campoAtivo_, Qt::MatchFixedString);
    if (ativo >= 0)
        ComboBox1->removeItem(ativo);
}

void TF_PesquisaGlobalXEReport::DepoisDaPesquisa()
{
    // The opening listing never accepts a row by itself: a picker opened again must let the user
    // choose, not return the row the remembered text happens to find.
    if (Query->RecordCount() == 1 && !abertura_)
        B_OKClick();
    else if (Query->RecordCount() > 1)
        Query->First();
}

// Builds text that starts with AND, so it has to follow an existing condition. Only Ativos checked
// gives column = 1, only Inativos gives column = 0. With both checked there is no condition, and
// rows whose flag is Null are listed as well.
QString TF_PesquisaGlobalXEReport::CondicaoAdicional() const
{
    if (campoAtivo_.isEmpty())
        return QString();
    const QString coluna = NomeSQL(campoAtivo_);
    if (chkAtivos->isChecked() && !chkInativos->isChecked())
        return QStringLiteral(" AND ") + coluna + QStringLiteral(" = 1 ");
    if (chkInativos->isChecked() && !chkAtivos->isChecked())
        return QStringLiteral(" AND ") + coluna + QStringLiteral(" = 0 ");
    return QString();
}

void TF_PesquisaGlobalXEReport::DepoisDeAbrir()
{
    DBGrid1->OnGetCellStyle = [this](int row, int, CellStyle &style) {
        // The current row returns early, so its white text is never replaced by the flag's red.
        // 6956042 is 0x6A240A: blue 106, green 36, red 10.
        if (row == DBGrid1->View()->currentIndex().row()) {
            // A colour value in the desktop toolkit's blue-green-red order.
            style.background = ColorFromTColor(6956042);
            style.foreground = Qt::white;
            return;
        }
        const Field *ativo = campoAtivo_.isEmpty() ? nullptr : Query->FindField(campoAtivo_);
        style.foreground = ativo && ativo->AsInteger() != 1 ? QColor(Qt::red) : QColor(Qt::black);
    };
}
