#pragma once
// The purchase-monitoring job 200000, shared by every company: created by the save with which the
// first company turns monitoring on, dropped by the save with which the last one turns it off.
#include <QObject>

class QTimer;

namespace vex::platform {
class Dataset;
}

class MonitoramentoCompras : public QObject {
    Q_OBJECT
public:
    explicit MonitoramentoCompras(QObject *parent = nullptr);

    // Runs after the row's post, inside the save's transaction: creates or drops the job as the
    // saved flag and the other companies' rows demand.
    void AposPostar(vex::platform::Dataset &Linha);

private:
    // The message waits for the end of the save: shown once its transaction has committed, never
    // when it was rolled back (the job's change went with it).
    void AvisaQuandoGravado();

    enum class Aviso { Nenhum, Criado, Excluido };
    Aviso aviso_ = Aviso::Nenhum;
    long long transacao_ = 0;
    QTimer *espera_;
};
