#pragma once
// What the notification tests share: reading the queue as another session sees it, and files to
// attach.
#include "tests/support/suite_database.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace vex::test {

// Runs statements as the superuser (another session: it sees only committed rows).
void ExecAdmin(const std::string &sql);
// A count read by the superuser.
int ContaAdmin(const std::string &sql);
// Rows read by the superuser.
std::vector<std::vector<std::string>> LinhasAdmin(const std::string &sql);

// Empties the queue tables.
void EsvaziaFila();

// Faults injected by the server: it refuses a notification whose subject holds "RECUSAR" with
// "notificação recusada pelo servidor", and an attachment named "recusado.pdf" with "anexo
// recusado pelo servidor".
void InstalaRecusasDoServidor();

// Files written into a temporary folder that goes with the object.
class PastaDeAnexos {
public:
    // Writes the file and returns its full path.
    QString Arquivo(const QString &nome, const QByteArray &conteudo);
    // A full path in the folder where no file exists.
    QString Inexistente(const QString &nome) const;

private:
    QTemporaryDir pasta_;
};

} // namespace vex::test
