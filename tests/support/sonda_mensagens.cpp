/*
 * Feeds awkward texts to a window's controls and grid cells, and judges the messages that come
 * back. SondaSemDefeitos joins the parts: it installs a DialogosGravados, collects the window's
 * column names, runs SondaJanela and passes each recorded message to DefeitosDaMensagem. The
 * typing code and the recorder share lugarAtual: it is set before an input goes in and copied
 * beside the message that the input raises. The caller's `desfaz` runs after each input, so that
 * one input's leftovers do not reach the next.
 */
#include "tests/support/sonda_mensagens.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/db_control.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_grid_model.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace vex::test {

using namespace vex::platform;

namespace {
// The place the probe is feeding and what it typed, for the messages it meets.
QString lugarAtual;
} // namespace

// InstallDialogs hands back the service that was in place, and the destructor reinstalls it.
// Recorders can therefore nest, as in SondaPagamentoModal, where an inner one takes the messages
// of the probe; they must go in the reverse order of their making.
DialogosGravados::DialogosGravados() : anterior_(InstallDialogs(this)) {}

DialogosGravados::~DialogosGravados()
{
    InstallDialogs(anterior_);
}

int DialogosGravados::MessageDlg(const QString &text, Message, Buttons buttons)
{
    // The two lists grow together, so an index means the same message in both; SondaSemDefeitos
    // relies on this. The place is an empty string when nothing has been fed since SondaJanela
    // last ended.
    mensagens << text;
    lugares << lugarAtual;
    switch (buttons) {
    // A box with OK alone has one answer, so `prossegue` plays no part here.
    case Buttons::Ok:
        return mrOk;
    case Buttons::OkCancel:
        return prossegue ? mrOk : mrCancel;
    case Buttons::YesNoCancel:
        return prossegue ? mrYes : mrCancel;
    case Buttons::YesNo:
        return prossegue ? mrYes : mrNo;
    }
    return mrCancel;
}

int DialogosGravados::MessageBox(const QString &text, const QString &, Message kind,
                                 Buttons buttons)
{
    // The title is dropped: what is recorded and answered is the same as for MessageDlg.
    return MessageDlg(text, kind, buttons);
}

bool DialogosGravados::InputQuery(const QString &, const QString &, QString &value)
{
    // Answers are used up from the front: with "a" and "b" queued, the first box gets "a", the
    // second "b", and the third is cancelled with `value` left as it was. The prompt itself is not
    // recorded as a message.
    if (respostas.isEmpty())
        return false;
    value = respostas.takeFirst();
    return true;
}

bool DialogosGravados::ChooseItems(const QString &, const QString &, const QStringList &,
                                   QStringList &)
{
    return false;
}

QString DialogosGravados::OpenFileName(const QString &, const QString &, const QString &)
{
    return {};
}

QString DialogosGravados::SaveFileName(const QString &, const QString &, const QString &)
{
    return {};
}

bool DialogosGravados::PrintDialog(PrintRequest &)
{
    return false;
}

void DialogosGravados::SetClipboardText(const QString &text)
{
    // Kept apart from the system clipboard, which is why DigitaNoLugar fills both.
    clipboard_ = text;
}

QString DialogosGravados::ClipboardText()
{
    return clipboard_;
}

bool DialogosGravados::OpenDocument(const QString &)
{
    return false;
}

int DialogosGravados::ShowModal(Form &form)
{
    // The error form is read; any other modal form (a search, a picker) is closed unanswered.
    if (form.objectName() == QLatin1String("F_Erro")) {
        // The form is not run, so its text must be in Memo1 before ShowModal is called. Without
        // such a memo nothing is recorded, and the answer is still OK.
        if (auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))) {
            mensagens << memo->toPlainText();
            lugares << lugarAtual;
        }
        return mrOk;
    }
    return modal ? modal(form) : mrCancel;
}

QStringList EntradasHostis()
{
    // The last entry is put together from pieces to get a NUL in the middle: five characters, with
    // the NUL at index 3.
    return {QStringLiteral("0.5"),
            QStringLiteral("0,5"),
            QStringLiteral("1.234,56"),
            QStringLiteral("33,33335"),
            QStringLiteral("-5"),
            QStringLiteral("123456789012345"),
            QStringLiteral("abc"),
            QString(),
            QStringLiteral("nul") + QChar(0) + QStringLiteral("x")};
}

void DigitaNoLugar(QWidget *campo, const QString &texto)
{
    // Set before the focus moves, since leaving the former control or entering this one may
    // already raise a message.
    lugarAtual = QStringLiteral("%1 \"%2\"").arg(campo->objectName(), texto);
    campo->setFocus(Qt::TabFocusReason);
    // A control that is neither kind of edit itself may wrap a line edit; then the inner one's
    // text is selected, though the keys still go to the outer control.
    if (auto *linha = qobject_cast<QLineEdit *>(campo))
        linha->selectAll();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(campo))
        memo->selectAll();
    else if (auto *interna = campo->findChild<QLineEdit *>())
        interna->selectAll();
    // The deletion matters most for the empty input: pasting an empty text inserts nothing, so
    // this key is what empties the place.
    QTest::keyClick(campo, Qt::Key_Delete);
    // Pasted, as a NUL only comes in from another program; the controls that read the clipboard
    // themselves (the dates) read it through the dialog service.
    QApplication::clipboard()->setText(texto);
    Dialogs().SetClipboardText(texto);
    QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
}

bool LugarEditavel(const QWidget *campo)
{
    // Looks for the text part in the same order as DigitaNoLugar, so a place accepted here is one
    // whose text that function can select. A widget with no such part is not a place.
    if (auto *linha = qobject_cast<const QLineEdit *>(campo))
        return !linha->isReadOnly();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(campo))
        return !memo->isReadOnly();
    if (auto *interna = campo->findChild<QLineEdit *>())
        return !interna->isReadOnly();
    return false;
}

int DigitaEmTodos(QWidget &janela, const QString &texto)
{
    // The set is settled before the first key goes in: a control that typing enables or shows
    // later is neither fed nor counted.
    QSet<const QWidget *> editaveis;
    for (QWidget *campo : janela.findChildren<QWidget *>())
        if (dynamic_cast<DataAwareControl *>(campo) && campo->isVisibleTo(&janela) &&
            campo->isEnabled() && LugarEditavel(campo))
            editaveis.insert(campo);
    int lugares = 0;
    // The set has no order, so the children are listed again to feed them in the order of the
    // widget tree.
    for (QWidget *campo : janela.findChildren<QWidget *>()) {
        if (!editaveis.contains(campo))
            continue;
        DigitaNoLugar(campo, texto);
        campo->clearFocus();
        ++lugares;
    }
    return lugares;
}

namespace {

// Brings the tabs that hold `campo` to the front, as a user clicks them to reach it; false when
// one of them is disabled.
bool TrazAbas(QWidget *campo, const QWidget &janela)
{
    // A QTabWidget keeps its pages in a stacked widget of its own, so `w` is a page when its
    // parent is a stack and its grandparent a tab widget. The climb goes on to the window, so
    // nested tabs are turned from the inside out; inner ones stay turned even if an outer one
    // proves disabled.
    for (QWidget *w = campo; w && w != &janela && w->parentWidget(); w = w->parentWidget()) {
        auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget());
        auto *abas = pilha ? qobject_cast<QTabWidget *>(pilha->parentWidget()) : nullptr;
        if (!abas)
            continue;
        const int pagina = abas->indexOf(w);
        if (pagina < 0 || !abas->isTabEnabled(pagina))
            return false;
        abas->setCurrentIndex(pagina);
    }
    return true;
}

// Feeds the places of `janela` that can be reached now and were not fed yet.
int SondaVisiveis(QWidget &janela, const QStringList &entradas, const std::function<void()> &desfaz,
                  QSet<const QWidget *> &feitos)
{
    int lugares = 0;
    // Handlers that run while a place is fed may destroy other widgets; the guarded pointers then
    // read as null instead of dangling.
    QList<QPointer<QWidget>> campos;
    for (QWidget *w : janela.findChildren<QWidget *>())
        campos << w;
    for (const QPointer<QWidget> &campo : campos) {
        // The order counts: turning the tabs may run handlers, so the pointer is tested again
        // after TrazAbas, and visibility is asked once the page is in front.
        if (!campo || feitos.contains(campo.data()) ||
            !(dynamic_cast<DataAwareControl *>(campo.data()) || qobject_cast<DBGrid *>(campo)) ||
            !TrazAbas(campo, janela) || !campo || !campo->isVisibleTo(&janela) ||
            !campo->isEnabled())
            continue;
        // Marked only once reached. A place that is hidden or disabled now stays unmarked, and a
        // later pass from SondaJanela can still feed it.
        feitos.insert(campo.data());
        auto *controle = dynamic_cast<DataAwareControl *>(campo.data());
        // Unlike DigitaEmTodos, a control with no field is passed over here.
        if (controle && controle->BoundField() && LugarEditavel(campo)) {
            ++lugares;
            for (const QString &entrada : entradas) {
                // Asked again before each input, as the one before or `desfaz` may have hidden,
                // locked or destroyed the place; the remaining inputs are then dropped. isVisible
                // also needs the window itself to be shown, so it must be on screen before the
                // probe starts.
                if (!campo || !campo->isVisible() || !campo->isEnabled() || !LugarEditavel(campo))
                    break;
                DigitaNoLugar(campo, entrada);
                campo->clearFocus();
                // Refused: the typed text waits in the control, or the field's value keeps it
                // (an exit handler refusing it): both are given up before the next place.
                if (campo && campo->hasFocus()) {
                    controle->Reset();
                    desfaz();
                    // Leaves a second time, now that the refused text has been given up.
                    campo->clearFocus();
                }
                // After a refusal this is the second call for the same input, so `desfaz` must
                // bear being repeated.
                desfaz();
            }
        }
        auto *grade = qobject_cast<DBGrid *>(campo.data());
        if (!grade || !grade->DataSet() || !grade->DataSet()->Active())
            continue;
        DBGridModel *modelo = grade->Model();
        for (int coluna = 0; coluna < grade->ColumnCount(); ++coluna) {
            // Cells are probed in the first row alone, and `desfaz` may have emptied the grid
            // since the last column.
            if (!grade || grade->Model()->rowCount() == 0)
                break;
            // A hidden column is no place a user can type into.
            const QModelIndex celula = modelo->index(0, coluna);
            if (!grade->Column(coluna).Visible() || grade->View()->isColumnHidden(coluna) ||
                !(modelo->flags(celula) & Qt::ItemIsEditable))
                continue;
            // Places in a grid are counted by column: a grid with three editable columns adds
            // three.
            ++lugares;
            for (const QString &entrada : entradas) {
                if (!grade || modelo->rowCount() == 0)
                    break;
                // The index is made afresh for each input, as an index does not outlive a change
                // of the model's rows.
                grade->View()->setCurrentIndex(modelo->index(0, coluna));
                lugarAtual =
                    QStringLiteral("%1/%2 \"%3\"")
                        .arg(grade->objectName(), grade->Column(coluna).FieldName(), entrada);
                // Written straight to the model, without opening a cell editor.
                modelo->setData(modelo->index(0, coluna), entrada, Qt::EditRole);
                // Leaving the row writes it, as a click on another row does.
                Dataset *dados = grade->DataSet();
                Application::Of(grade).Guard(grade, [&] {
                    if (dados->State() == dsEdit || dados->State() == dsInsert)
                        dados->Post();
                });
                desfaz();
            }
        }
    }
    return lugares;
}

} // namespace

int SondaJanela(QWidget &janela, const QStringList &entradas, const std::function<void()> &desfaz)
{
    // The focus moves only in the active window, as for a user.
    QApplication::setActiveWindow(janela.window());
    janela.window()->activateWindow();
    QSet<const QWidget *> feitos;
    // The passes overlap, and `feitos` is what keeps a place from being fed or counted twice.
    int lugares = SondaVisiveis(janela, entradas, desfaz, feitos);
    // Keeps messages raised after the probe from being put down to the last place fed.
    const auto esquece = qScopeGuard([] { lugarAtual.clear(); });
    // The pages of every tab widget in turn.
    QList<QPointer<QTabWidget>> abas;
    for (QTabWidget *aba : janela.findChildren<QTabWidget *>())
        abas << aba;
    for (const QPointer<QTabWidget> &aba : abas) {
        // The pointer and the page count are read again at each turn, because feeding a page may
        // remove tabs or the whole widget.
        for (int pagina = 0; aba && pagina < aba->count(); ++pagina) {
            if (!aba->isTabEnabled(pagina))
                continue;
            aba->setCurrentIndex(pagina);
            lugares += SondaVisiveis(janela, entradas, desfaz, feitos);
        }
    }
    return lugares;
}

QStringList DefeitosDaMensagem(const QString &mensagem, const QStringList &colunas)
{
    // The three checks are independent and their findings add up. With the column cod_cli, "value
    // too long for cod_cli" yields "texto do servidor", "inglês (value)" and "coluna cod_cli".
    QStringList defeitos;
    static const QRegularExpression servidor(
        QStringLiteral("violates|numeric field overflow|value too long|null value in column|"
                       "duplicate key|invalid input syntax|FATAL|server closed|syntax error|"
                       "current transaction is aborted|out of range for type|does not exist|"
                       "permission denied|ORA-\\d"),
        QRegularExpression::CaseInsensitiveOption);
    // The word boundaries let Portuguese words through that merely begin like an English one:
    // "validade" is not taken for "valid".
    static const QRegularExpression ingles(
        QStringLiteral("\\b(is not|invalid|valid|value|field|must|cannot|not found|record|"
                       "dataset|error|failed|the|Use escape key)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (servidor.match(mensagem).hasMatch())
        defeitos << QStringLiteral("texto do servidor");
    // Names the leftmost English word and no further ones.
    if (const auto palavra = ingles.match(mensagem); palavra.hasMatch())
        defeitos << QStringLiteral("inglês (%1)").arg(palavra.captured(1));
    // A name without an underscore could be an ordinary word in a message, so it is not looked
    // for. The underscore counts as a word character, so cod_cli is not found inside cod_cliente.
    for (const QString &coluna : colunas)
        if (coluna.contains(u'_') &&
            QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(coluna)),
                               QRegularExpression::CaseInsensitiveOption)
                .match(mensagem)
                .hasMatch())
            defeitos << QStringLiteral("coluna %1").arg(coluna);
    return defeitos;
}

QStringList ColunasDaJanela(const QWidget &janela)
{
    QStringList colunas;
    const auto guarda = [&](const Dataset *dados) {
        if (!dados)
            return;
        // Takes the dataset's whole field list, not just the bound field, since a message may name
        // a column that has no control.
        for (const Field *campo : dados->Fields())
            if (!colunas.contains(campo->FieldName()))
                colunas << campo->FieldName();
    };
    for (const QWidget *w : janela.findChildren<QWidget *>()) {
        if (auto *controle = dynamic_cast<const DataAwareControl *>(w))
            guarda(controle->BoundField() ? controle->BoundField()->DataSet() : nullptr);
        if (auto *grade = qobject_cast<const DBGrid *>(w))
            guarda(grade->DataSet());
    }
    return colunas;
}

void EsperaSemDefeitos(const QStringList &mensagens, const QStringList &colunas)
{
    for (const QString &mensagem : mensagens) {
        const QStringList defeitos = DefeitosDaMensagem(mensagem, colunas);
        // EXPECT rather than ASSERT, so one faulty message does not hide those after it.
        EXPECT_TRUE(defeitos.isEmpty())
            << defeitos.join(", ").toStdString() << ": " << mensagem.toStdString();
    }
}

void SondaSemDefeitos(QWidget &janela, const std::function<void()> &desfaz, int minimo)
{
    // Must be in place before the probe starts; until this function returns, an outer recorder
    // receives nothing.
    DialogosGravados gravados;
    const QStringList colunas = ColunasDaJanela(janela);
    const int lugares = SondaJanela(janela, EntradasHostis(), desfaz);
    // Keeps the test from passing just because nothing could be fed.
    EXPECT_GE(lugares, minimo);
    for (qsizetype i = 0; i < gravados.mensagens.size(); ++i) {
        const QStringList defeitos = DefeitosDaMensagem(gravados.mensagens[i], colunas);
        EXPECT_TRUE(defeitos.isEmpty())
            << defeitos.join(", ").toStdString() << " at " << gravados.lugares[i].toStdString()
            << ": " << gravados.mensagens[i].toStdString();
    }
}

void SondaFormasDePagamento(QWidget &janela, DBRadioGroup &forma, DBRadioGroup &tipoChave)
{
    for (const char *codigo : {"D", "P"}) {
        SCOPED_TRACE(codigo);
        const int item = forma.Values().indexOf(QString::fromLatin1(codigo));
        // Leaves the function before a missing code, index -1, could be used to pick a button.
        ASSERT_GE(item, 0);
        // Serves as the first set-up and as the probe's `desfaz`. Undoing the data may undo the
        // choice of payment form too, so it is clicked again to keep that form's places open for
        // the next input.
        const auto escolhe = [&] {
            DesfazDados(janela);
            forma.Button(item)->click();
            if (*codigo == 'P')
                tipoChave.Button(0)->click();
        };
        escolhe();
        SondaSemDefeitos(janela, escolhe, *codigo == 'D' ? 5 : 2);
    }
}

void DesfazDados(const QObject &dono)
{
    // findChildren leaves out the object itself, so a dataset passed as `dono` is added by hand.
    QList<Dataset *> conjuntos = dono.findChildren<Dataset *>();
    if (auto *proprio = qobject_cast<Dataset *>(const_cast<QObject *>(&dono)))
        conjuntos.prepend(proprio);
    for (Dataset *dados : conjuntos) {
        if (!dados->Active())
            continue;
        // Two separate steps, as a dataset may have both an open edit and earlier changes in its
        // cache. The open record is given up first, then the cache.
        if (dados->State() == dsEdit || dados->State() == dsInsert)
            dados->Cancel();
        if (dados->CachedUpdates() && dados->UpdatesPending())
            dados->CancelUpdates();
    }
}

} // namespace vex::test
