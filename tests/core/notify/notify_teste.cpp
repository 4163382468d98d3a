/*
 * Gives the notification tests a second connection for looking at and resetting the database, with
 * triggers that make the server refuse chosen rows, and real files on disk. The SQL helpers share
 * the suite's admin connection, so the triggers and the emptied queue also apply to what the
 * composer sends through its own session.
 */
#include "tests/core/notify/notify_teste.h"

#include <QDir>
#include <QFile>

namespace vex::test {

void ExecAdmin(const std::string &sql)
{
    SuiteDatabase::Get().Admin().Exec(sql);
}

int ContaAdmin(const std::string &sql)
{
    // The value arrives as text, so std::stoi throws when the query yields something that isn't a
    // number.
    return std::stoi(SuiteDatabase::Get().Admin().Value(sql));
}

std::vector<std::vector<std::string>> LinhasAdmin(const std::string &sql)
{
    return SuiteDatabase::Get().Admin().Rows(sql);
}

void EsvaziaFila()
{
    // Attachment rows hold the id of their notification, so they go first.
    ExecAdmin("DELETE FROM orbeq.notificacao_anexo; DELETE FROM orbeq.notificacao;");
}

void InstalaRecusasDoServidor()
{
    // Replacing the functions and dropping the triggers first lets this run again on a prepared
    // database. LIKE is case sensitive: "recusar" would pass.
    ExecAdmin(R"(
        CREATE OR REPLACE FUNCTION public.recusa_notificacao_teste() RETURNS trigger
        LANGUAGE plpgsql AS $$
        BEGIN
            IF NEW.assunto LIKE '%RECUSAR%' THEN
                RAISE EXCEPTION 'notificação recusada pelo servidor';
            END IF;
            RETURN NEW;
        END $$;
        CREATE OR REPLACE FUNCTION public.recusa_anexo_teste() RETURNS trigger
        LANGUAGE plpgsql AS $$
        BEGIN
            IF NEW.nome_arquivo = 'recusado.pdf' THEN
                RAISE EXCEPTION 'anexo recusado pelo servidor';
            END IF;
            RETURN NEW;
        END $$;
        DROP TRIGGER IF EXISTS recusa_notificacao_teste ON orbeq.notificacao;
        CREATE TRIGGER recusa_notificacao_teste BEFORE INSERT ON orbeq.notificacao
            FOR EACH ROW EXECUTE FUNCTION public.recusa_notificacao_teste();
        DROP TRIGGER IF EXISTS recusa_anexo_teste ON orbeq.notificacao_anexo;
        CREATE TRIGGER recusa_anexo_teste BEFORE INSERT ON orbeq.notificacao_anexo
            FOR EACH ROW EXECUTE FUNCTION public.recusa_anexo_teste();
    )");
}

QString PastaDeAnexos::Arquivo(const QString &nome, const QByteArray &conteudo)
{
    const QString caminho = QDir(pasta_.path()).filePath(nome);
    QFile arquivo(caminho);
    // A short write counts as a failure too, so no test attaches a truncated file.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size())
        throw std::runtime_error("cannot write " + caminho.toStdString());
    return caminho;
}

QString PastaDeAnexos::Inexistente(const QString &nome) const
{
    return QDir(pasta_.path()).filePath(nome);
}

} // namespace vex::test
