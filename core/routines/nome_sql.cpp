#include "core/routines/nome_sql.h"

#include "platform/db/errors.h"

#include <QStringList>

namespace {

bool Letra(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool Digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// One part of a name: starts with a letter or "_", goes on with letters, digits or "_".
bool ParteNome(const QString &parte)
{
    if (parte.isEmpty() || !Letra(parte[0]))
        return false;
    for (QChar c : parte) {
        if (!Letra(c) && !Digito(c))
            return false;
    }
    return true;
}

[[noreturn]] void Recusa(const QString &argumento, const QString &texto)
{
    throw vex::platform::Exception(
        QStringLiteral("Nome inválido em %1: \"%2\". Use apenas letras, dígitos, \"_\" e \".\".")
            .arg(argumento, texto));
}

} // namespace

bool EhNomeSql(const QString &nome)
{
    const QStringList partes = nome.trimmed().split(u'.');
    for (const QString &parte : partes) {
        if (!ParteNome(parte))
            return false;
    }
    return true;
}

bool EhListaNomesSql(const QString &nomes)
{
    const QStringList itens = nomes.split(u',');
    for (const QString &item : itens) {
        if (!EhNomeSql(item))
            return false;
    }
    return true;
}

void ExigeNomeSql(const QString &nome, const QString &argumento)
{
    if (!EhNomeSql(nome))
        Recusa(argumento, nome);
}

void ExigeListaNomesSql(const QString &nomes, const QString &argumento)
{
    if (!EhListaNomesSql(nomes))
        Recusa(argumento, nomes);
}
