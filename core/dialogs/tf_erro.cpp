/*
 * Shows an exception to the user in a frameless message window and keeps the technical text for
 * copying. Translate is the entry: it looks for the online accounting marker in the text, and
 * without it asks MensagemParaUsuario for the wording, which weighs the platform's words against
 * those of the server function called in MensagemTraduzida. With the marker,
 * ProcessaInconsistencias lists the recorded rows, and the technical text is shown only when that
 * fails. MostraMensagem runs the form modally, and sMensagemTecnica must be set before it because
 * the copy command reads it while the window is open.
 */
#include "core/dialogs/tf_erro.h"

#include "core/dialogs/tf_processar_contabilizacao_inconsistencia.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/connect.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/user_message.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

// Null at start, and the constructor does not set it: whoever creates the form has to assign it,
// and users of the pointer must allow for null.
TF_Erro *F_Erro = nullptr;

namespace {

Database &SessaoDaBiblioteca()
{
    Database *database = Database::Find(QStringLiteral("Data_Base"));
    // Throwing here lets ProcessaInconsistencias treat a missing session like any failed call.
    if (!database)
        throw DatabaseError(QStringLiteral("Database 'Data_Base' not found"),
                            QString::fromLatin1(sqlstate::NotConnected));
    return *database;
}

} // namespace

TF_Erro::TF_Erro(QWidget *owner) : Form(owner)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(460, 220);

    // The background picture fills the window; everything else lies on it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAutoFillBackground(true);
    QPalette branco = Image1->palette();
    branco.setColor(QPalette::Window, Qt::white);
    branco.setColor(QPalette::Base, Qt::white);
    Image1->setPalette(branco);
    layout->addWidget(Image1);

    auto *conteudo = new QVBoxLayout(Image1);
    auto *linha = new QHBoxLayout();
    Image2 = new QLabel(Image1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Image2->setAlignment(Qt::AlignTop);
    linha->addWidget(Image2);

    Memo1 = new QPlainTextEdit(Image1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setPalette(branco);
    linha->addWidget(Memo1, 1);
    conteudo->addLayout(linha, 1);

    SpeedButton1 = new QToolButton(Image1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setAutoRaise(true);
    conteudo->addWidget(SpeedButton1, 0, Qt::AlignHCenter);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    Fechar1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut of this context works only from a widget that holds the action, so the form
    // itself must have Fechar1 for Return to close the window while the memo has the focus.
    addAction(Fechar1);
    // Qt emits customContextMenuRequested only under this policy, which also replaces the memo's
    // own edit menu with PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint &pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });

    Connect(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
    Connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    Connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            &TF_Erro::Copiarinformaestcnicas1Click);
}

void TF_Erro::Translate(QObject *Sender, const std::exception &E)
{
    const QString tecnica = ExceptionMessage(E);
    try {
        if (!tecnica.contains(QLatin1String(MarcaContabilizacaoOnline), Qt::CaseSensitive)) {
            sMensagemTecnica = tecnica;
            MostraMensagem(MensagemParaUsuario(Sender, E, tecnica));
        } else if (!ProcessaInconsistencias()) {
            sMensagemTecnica = tecnica;
            MostraMensagem(tecnica);
        }
    } catch (...) {
        // Showing the form failed (it is already on screen, say): the plain error dialog remains.
        try {
            Dialogs().Error(ShownMessage(E, Sender));
        } catch (...) {
        }
    }
}

QString TF_Erro::MensagemParaUsuario(QObject *Sender, const std::exception &E,
                                     const QString &Tecnica)
{
    // A value the user typed, or one the server refused, worded naming its field as the screen
    // shows it; else the server's wording (Portuguese, so only in a Portuguese session); else the
    // platform's plain words for the kind of error (a lost connection, a key refusing a row);
    // else the technical text.
    bool nomeiaCampo = false;
    const QString daPlataforma = UserMessage(E, Sender, &nomeiaCampo);
    const bool portugues =
        Application::Of(Sender).Language().ActiveLanguage() == LangDispatcher::Portuguese;
    // When this test holds, the server is not asked at all.
    if (nomeiaCampo || (!portugues && !daPlataforma.isEmpty()))
        return daPlataforma;
    const QString traduzida = MensagemTraduzida(Tecnica);
    // An unchanged text means the server had no wording, so the platform's words are preferred if
    // there are any. With an empty daPlataforma and no server wording, the user sees Tecnica
    // itself.
    if (traduzida != Tecnica || daPlataforma.isEmpty())
        return traduzida;
    return daPlataforma;
}

QString TF_Erro::MensagemTraduzida(const QString &Tecnica)
{
    // Each way of finding no wording, be it null, blank text or an exception, ends in returning
    // Tecnica unchanged, and MensagemParaUsuario compares the two to notice it.
    try {
        Query consulta;
        consulta.SetDatabaseName(QStringLiteral("Data_Base"));
        consulta.SQL.SetText(
            QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem from dual"));
        consulta.ParamByName(QStringLiteral("1")).SetAsString(Tecnica);
        consulta.Open();
        const Variant mensagem = consulta.FieldByName(QStringLiteral("MENSAGEM"))->Value();
        // An empty or blank message row would show an empty box: the technical text is shown.
        if (!mensagem.IsNull() && !mensagem.AsString().trimmed().isEmpty())
            return mensagem.AsString();
    } catch (...) {
        // A lost session or a failed call: the technical text is the best there is.
    }
    return Tecnica;
}

void TF_Erro::MostraMensagem(const QString &Mensagem)
{
    Memo1->setPlainText(Mensagem);
    // Subtracting the form's own centre from the screen's gives the top left corner: on a free
    // area of 1920 by 1080 at the origin, (959, 539) less (229, 109) puts a 460 by 220 form at
    // (730, 430).
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    ShowModal();
}

bool TF_Erro::ProcessaInconsistencias()
{
    bool ok = true;
    try {
        SessaoDaBiblioteca().Exec(
            QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
        TF_ProcessarContabilizacaoInconsistencia *lista = nullptr;
        // The inner try keeps a failure while opening or showing the list from skipping Free;
        // lista is still null when CreateForm itself threw.
        try {
            lista = CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
            // Closing first makes Open run the query anew, so the rows just recorded are read even
            // if the form had opened it already.
            lista->Q_Inconsistencia->Close();
            lista->Q_Inconsistencia->Open();
            if (!lista->Q_Inconsistencia->IsEmpty())
                lista->ShowModal();
        } catch (...) {
            ok = false;
        }
        if (lista)
            lista->Free();
    } catch (...) {
        ok = false;
    }
    // The rows are cleared in every case, also when listing them failed.
    try {
        SessaoDaBiblioteca().Exec(
            QStringLiteral("CALL pkg_inconsistencia_contabil.zera_inconsistencia();"
                           " DELETE FROM orbeq_fis.inconsistencia_contabilizacao"));
    } catch (...) {
        ok = false;
    }
    return ok;
}

void TF_Erro::SpeedButton1Click()
{
    SetModalResult(mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // Pairs what the user read with the technical text behind it, parted by an empty line.
    const QStringList linhas = {QStringLiteral("****** Mensagem Exibida ******"),
                                Memo1->toPlainText(), QString(),
                                QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    Dialogs().SetClipboardText(linhas.join(u'\n'));
}
