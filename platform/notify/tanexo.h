#pragma once
// A file attached to notifications: to one recipient party, or with idEntidade 0 to every one.
#include <QString>

#include <memory>
#include <vector>

class TAnexo {
public:
    QString nomeArquivo;    // the file name, without folder
    QString caminhoArquivo; // the full path the file is read from when it is queued
    QString tamanhoArquivo; // the size as shown ("12,5 Kb")
    long long idEntidade = 0;
};

// Attachments are shared: the composer's list and every notification built from it refer to the
// same objects.
using TListaAnexos = std::vector<std::shared_ptr<TAnexo>>;
