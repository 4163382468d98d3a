#pragma once
// A walk through the screens of a library on a real display, as a user clicks through them: each
// window that comes to the front is looked at once it has settled (its frame lies within the
// screen's available area, the forms that open maximized are, the tool bar's buttons are on
// screen) and captured; then the next step meant for it runs, or it is closed. Messages are
// acknowledged, questions answered No unless a step says otherwise.
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

class QMessageBox;

namespace vex::test {

// What the walk found wrong with a window, in a sentence naming it.
using Falhas = QStringList;

// The window's frame, the maximized state the form asks for and the tool bar's buttons.
Falhas VerificaJanela(QWidget *janela);

// Whether the form opens maximized (the process detail, the last purchases, the previews).
bool AbreMaximizada(const QWidget *janela);

// The values that their column cuts short in the grids of a window, as "grid: column: text".
QStringList ValoresCortados(QWidget *janela);

// The texts of labels and drop-down boxes shown cut short, as "control: text".
QStringList TextosCortados(QWidget *janela);

class PercursoTelas : public QObject {
public:
    // Captures go to `pasta` (none when empty), named by their order and the window's name.
    explicit PercursoTelas(const QString &pasta);

    // When the window of that name is in front, `acao` runs on it (outside the walk's tick, so
    // that a modal window it opens does not stop the walk).
    PercursoTelas &Em(const QString &janela, const QString &passo,
                      std::function<void(QWidget *)> acao);
    // The next question, which must hold `pergunta`, is answered Yes (asked from `janela`).
    PercursoTelas &ResponderSim(const QString &janela, const QString &pergunta);
    // Runs when the window is looked at, for checks of its own.
    PercursoTelas &AoVerificar(const QString &janela, std::function<void(QWidget *)> verifica);

    // Runs `abre` (it shows the first window) and walks until no window is left or the time runs
    // out; then every window still shown is closed.
    void Percorre(const std::function<void()> &abre, int segundos);

    QStringList vistas; // the windows looked at, in order
    QStringList mensagens;
    Falhas falhas;
    QStringList pendentes; // the steps never reached

private:
    struct Passo {
        QString janela;
        QString descricao;
        std::function<void(QWidget *)> acao;
        bool responderSim = false;
    };

    void Tique();
    QWidget *Frente() const;
    bool Assentada(QWidget *janela);
    void Olha(QWidget *janela);
    void Responde(QMessageBox *caixa);
    void Captura(const QString &nome);
    void Encerra();

    QString pasta_;
    std::deque<Passo> passos_;
    QHash<QString, std::function<void(QWidget *)>> verificacoes_;
    QTimer relogio_;
    QSet<QWidget *> olhadas_;
    QHash<QWidget *, QRect> ultimaGeometria_;
    QHash<QWidget *, int> estavel_;
    QPointer<QWidget> fechando_;
    QList<QPointer<QWidget>> agindo_; // windows whose action is running
    QList<QPointer<QWidget>> ordem_;  // top-level windows in the order they showed
    int capturas_ = 0;
    int esperandoPergunta_ = 0;
    int esperandoFechar_ = 0;
    int esperandoAssentar_ = 0;
    bool comecou_ = false;
    bool terminou_ = false;
};

} // namespace vex::test
