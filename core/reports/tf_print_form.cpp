/*
 * Runs the preview and print actions of the report dialogs through one guarded path. The
 * constructor builds the tool bar, the menu and the exit button; FormCreate copies the handlers
 * the derived form has bound and connects the two buttons; FormShow enables them by permission. A
 * click then goes through ExecutaVisualizacao or ExecutaImpressao to Executa, where both share
 * BotaoClicado, so one handler runs at a time.
 */
#include "core/reports/tf_print_form.h"

#include "core/reports/botao_rapido.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/errors.h"
#include "platform/ui/connect.h"

#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

namespace {

QToolButton *BotaoBarra(QToolBar *barra, const QString &texto, const QString &dica)
{
    QToolButton *botao = BotaoRapido(barra, texto, dica);
    barra->addWidget(botao);
    return botao;
}

} // namespace

TF_Print_Form::TF_Print_Form(QWidget *owner) : Form(owner)
{
    setObjectName(QStringLiteral("F_Print_Form"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    SetKeyPreview(true);
    SetEnterAsTab(true, EnterInMemo::NextControl, EnterInGrid::NextColumn);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; }"));
    B_Visualiza = BotaoBarra(ToolBar1, QStringLiteral("&Visualiza"),
                             QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime =
        BotaoBarra(ToolBar1, QStringLiteral("&Imprime"), QStringLiteral("Imprime o relatório"));
    ToolBar1->addSeparator();
    B_Sair = BotaoBarra(ToolBar1, QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"));

    PrintDialog1.offerPageRange = true;

    // The menu's items only carry the shortcuts the buttons show.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("&Visualiza"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    PopupMenu1->addAction(QStringLiteral("&Imprime"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("&Sair"))->setShortcut(QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addStretch();

    Connect(B_Sair, &QToolButton::clicked, this, &TF_Print_Form::Close);
}

void TF_Print_Form::FormCreate()
{
    QCoreApplication::processEvents();
    // These are copies: a handler bound to B_VisualizaClick or B_ImprimeClick after this point is
    // not run.
    EventoVisualizaFilho = B_VisualizaClick;
    EventoImprimeFilho = B_ImprimeClick;
    Connect(B_Visualiza, &QToolButton::clicked, this, [this] { ExecutaVisualizacao(B_Visualiza); });
    Connect(B_Imprime, &QToolButton::clicked, this, [this] { ExecutaImpressao(B_Imprime); });
    BotaoClicado = false;
}

void TF_Print_Form::FormShow()
{
    // The permission is looked up under the form's object name, so a derived form that keeps
    // F_Print_Form shares the base's permission.
    B_Imprime->setEnabled(VerificaPermissao(QStringLiteral("print"), objectName()));
    B_Visualiza->setEnabled(VerificaPermissao(QStringLiteral("print"), objectName()));
}

void TF_Print_Form::ExecutaVisualizacao(QObject *Sender)
{
    Executa(EventoVisualizaFilho, Sender);
}

void TF_Print_Form::ExecutaImpressao(QObject *Sender)
{
    Executa(EventoImprimeFilho, Sender);
}

void TF_Print_Form::Executa(const NotifyEvent &evento, QObject *Sender)
{
    // A focused editor finishes its input before the report reads it.
    if (QWidget *ativo = ActiveControl())
        ativo->clearFocus();
    // Reached when a running handler lets events through, as a dialog does. The test comes before
    // libera exists, so a refused click cannot clear the flag of the handler still running.
    if (BotaoClicado)
        Abort();
    BotaoClicado = true;
    // The destructor clears the flag on every way out, an exception from the handler included;
    // otherwise both buttons would stay blocked.
    struct Libera {
        bool &botao;
        ~Libera() { botao = false; }
    } libera{BotaoClicado};
    if (evento)
        evento(Sender);
}

bool TF_Print_Form::PrintDialog1Execute()
{
    return Dialogs().PrintDialog(PrintDialog1);
}
