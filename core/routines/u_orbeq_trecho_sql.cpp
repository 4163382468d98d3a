// SubstituiTexto and the switching of marked SQL fragments.
#include "core/routines/u_orbeq.h"

#include "platform/db/query.h"

namespace {

struct Marcadores {
    QString inicio;
    QString fim;
};

Marcadores Ligado(const QString &nome)
{
    return {"/*" + nome + "(I)*/", "/*" + nome + "(F)*/"};
}

Marcadores Desligado(const QString &nome)
{
    return {"/*" + nome + "(R)", nome + "(R)*/"};
}

// Switches every fragment of one name, left to right. The search goes on after each changed
// fragment, so the markers just written are never taken for markers to find.
QString TrocaTrechos(QString texto, const QString &nome, bool habilita)
{
    const Marcadores procura = habilita ? Desligado(nome) : Ligado(nome);
    const Marcadores escreve = habilita ? Ligado(nome) : Desligado(nome);
    qsizetype desde = 0;
    for (;;) {
        const qsizetype p1 = texto.indexOf(procura.inicio, desde);
        if (p1 < 0)
            return texto;
        const qsizetype p2 = texto.indexOf(procura.fim, p1 + procura.inicio.size());
        if (p2 < 0)
            return texto;
        const qsizetype fimTrecho = p2 + procura.fim.size();
        QString trecho = texto.mid(p1, fimTrecho - p1);
        trecho = SubstituiTexto(trecho, procura.inicio, escreve.inicio);
        trecho = SubstituiTexto(trecho, procura.fim, escreve.fim);
        // A fragment that is off holds no parameter: its colons are doubled into literal ones.
        trecho = habilita ? SubstituiTexto(trecho, "::", ":") : SubstituiTexto(trecho, ":", "::");
        texto = texto.left(p1) + trecho + texto.mid(fimTrecho);
        desde = p1 + trecho.size();
    }
}

} // namespace

QString SubstituiTexto(const QString &Texto, const QString &De, const QString &Para)
{
    if (De.isEmpty())
        return Texto;
    QString resultado;
    qsizetype desde = 0;
    for (qsizetype achado; (achado = Texto.indexOf(De, desde)) >= 0; desde = achado + De.size())
        resultado += Texto.mid(desde, achado - desde) + Para;
    return resultado + Texto.mid(desde);
}

void HabilitaTrechoSQL(vex::platform::Query *&Query, const QStringList &Trechos, bool Habilita)
{
    QString texto = Query->SQL.Text();
    for (const QString &nome : Trechos)
        texto = TrocaTrechos(texto, nome, Habilita);
    Query->SQL.SetText(texto);
}
