#pragma once
// Attached files of the purchasing screens, handled safely: only a stored name's base name is
// used, files that run code are refused, viewing writes into a fresh folder private to the user
// (0700, links not followed, files never executable) and opens only document types with their
// default program.
#include <QByteArray>
#include <QString>

#include <memory>

// The greatest attachment the parameters allow, in bytes (100 MB).
inline constexpr qint64 LimiteAnexoBytes = 100LL * 1024 * 1024;

// The last part of a stored or chosen name, with either kind of folder separator; empty when
// nothing usable is left ("", ".", "..").
QString NomeBaseAnexo(const QString &Nome);
// True for a file that runs code: programs, scripts and desktop entries, by the name's type or
// by the first bytes of its content.
bool AnexoExecutavel(const QString &Nome, const QByteArray &Inicio);
// True for the document types that may be opened with their default program.
bool AnexoDocumento(const QString &Nome);
// "O arquivo <nome> é um programa ou script e não pode ser anexado nem aberto."
QString MensagemAnexoExecutavel(const QString &Nome);
// A size in megabytes, with two decimals and a decimal comma ("1,50 MB").
QString TamanhoEmMB(qint64 Bytes);

// A folder of the user's temporary folder, made fresh and private (0700) on creation and
// removed with what it holds when the object goes.
class PastaAnexos {
public:
    PastaAnexos();
    ~PastaAnexos();
    PastaAnexos(const PastaAnexos &) = delete;
    PastaAnexos &operator=(const PastaAnexos &) = delete;

    const QString &Caminho() const { return caminho_; }
    // Writes the content under the base name of `Nome` inside the folder (0600; a link in its
    // place is refused) and returns the file's path. Raises on a name without a base name and
    // on any failure to write.
    QString Grava(const QString &Nome, const QByteArray &Conteudo) const;

private:
    QString caminho_;
};

// Checks an attachment for viewing (its name and content) and opens it through the dialog
// service from the private folder; shows the refusal and aborts silently when it is not a
// document. The folder is made on first use and kept in `Pasta`.
void VisualizaAnexo(std::unique_ptr<PastaAnexos> &Pasta, const QString &Nome,
                    const QByteArray &Conteudo);
