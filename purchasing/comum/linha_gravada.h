#pragma once
// Saving a whole row back over another user's change: the statement writes every column from the
// form's copy, so before it runs the stored row is locked until the save's transaction ends and
// read again, and each column the statement writes must still hold what the form read.
#include "platform/db/variant.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace vex::platform {
class Dataset;
}

// Whether saving the dataset now would write its current row back over the stored one: a row
// read from the database that is being edited, or was changed and not yet written.
bool EscreveLinhaLida(const vex::platform::Dataset &dados);

// Where the stored row stands against what a form read.
enum class EstadoLinhaGravada { Igual, Alterada, Excluida };

// `sql` selects, FOR UPDATE, the columns the save writes of the row its parameters name; each is
// compared with the old value of the same field of `dados`. Numbers compare by value, the
// columns of `porDia` by their day. Runs in the session's open transaction, if any.
EstadoLinhaGravada
ConfereLinhaGravada(const char *sql,
                    std::initializer_list<std::pair<const char *, vex::platform::Variant>> chave,
                    const vex::platform::Dataset &dados, const QStringList &porDia = {});

// The messages refusing a save over another user's change, and over a row another user deleted.
struct RecusaLinhaGravada {
    QString alterada;
    QString excluida;
};

// Opens the session's transaction unless one is open and checks the row there: unchanged, the
// lock stays for the save that follows in the same transaction; changed or deleted, the
// transaction this opened is rolled back, the message shown, and the save aborted (the form
// keeps what was typed).
void ExigeLinhaInalterada(
    const char *sql, std::initializer_list<std::pair<const char *, vex::platform::Variant>> chave,
    const vex::platform::Dataset &dados, const RecusaLinhaGravada &recusa,
    const QStringList &porDia = {});
