#pragma once
// The text routines of the notification writers: file sizes as shown to the user, and the
// replacement of a template's placeholders by their values.
#include "platform/notify/ttag.h"

#include <QString>

#include <vector>

// A file size as shown to the user: "#.## bytes" up to 1024 bytes, then Kb up to 1 MiB, Mb up to
// 1 GiB and Gb beyond, with the process's decimal separator. Sizes above 2 GiB are exact too.
QString FormataTamanhoArquivo(long long Bytes);
// The size of a file in bytes, -1 when it does not exist.
long long TamanhoArquivoBytes(const QString &arquivo);
// The size of a file as FormataTamanhoArquivo shows it.
QString getTamanhoArquivoFormatado(const QString &Caminho);

// The text with, for each tag in list order, every occurrence of its placeholder (without regard
// to case) replaced by its value; a later tag also replaces what an earlier tag's value brought.
QString SubstituiVariavelMensagem(const std::vector<TTag> &ListaTags,
                                  const QString &mensagemOriginal);
