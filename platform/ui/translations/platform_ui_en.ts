<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>vex::platform::DialogCaptions</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>vex::platform::UserMessage</name>
    <message>
        <source>&quot;%2&quot; não é um número válido para o campo &quot;%1&quot;.</source>
        <translation>&quot;%2&quot; is not a valid number for the field &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%2&quot; não é um número válido.</source>
        <translation>&quot;%2&quot; is not a valid number.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; aceita apenas números inteiros (&quot;%2&quot; tem casas decimais).</source>
        <translation>The field &quot;%1&quot; takes whole numbers only (&quot;%2&quot; has decimals).</translation>
    </message>
    <message>
        <source>O valor deve ser um número inteiro (&quot;%2&quot; tem casas decimais).</source>
        <translation>The value must be a whole number (&quot;%2&quot; has decimals).</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; aceita no máximo %3 casas decimais (&quot;%2&quot; tem mais).</source>
        <translation>The field &quot;%1&quot; takes at most %3 decimals (&quot;%2&quot; has more).</translation>
    </message>
    <message>
        <source>O valor aceita no máximo %3 casas decimais (&quot;%2&quot; tem mais).</source>
        <translation>The value takes at most %3 decimals (&quot;%2&quot; has more).</translation>
    </message>
    <message>
        <source>O valor %2 excede o limite do campo &quot;%1&quot;. O maior valor aceito é %3.</source>
        <translation>The value %2 exceeds the limit of the field &quot;%1&quot;. The largest value it takes is %3.</translation>
    </message>
    <message>
        <source>O valor %2 excede o limite do seu campo. O maior valor aceito é %3.</source>
        <translation>The value %2 exceeds the limit of its field. The largest value it takes is %3.</translation>
    </message>
    <message>
        <source>O valor %2 excede o limite do campo &quot;%1&quot;. O menor valor aceito é %3.</source>
        <translation>The value %2 exceeds the limit of the field &quot;%1&quot;. The smallest value it takes is %3.</translation>
    </message>
    <message>
        <source>O valor %2 excede o limite do seu campo. O menor valor aceito é %3.</source>
        <translation>The value %2 exceeds the limit of its field. The smallest value it takes is %3.</translation>
    </message>
    <message>
        <source>Um valor do campo &quot;%1&quot; excede o limite do campo.</source>
        <translation>A value of the field &quot;%1&quot; exceeds the limit of the field.</translation>
    </message>
    <message>
        <source>Um valor informado excede o limite do seu campo.</source>
        <translation>A value given exceeds the limit of its field.</translation>
    </message>
    <message>
        <source>&quot;%2&quot; não é uma data válida para o campo &quot;%1&quot;.</source>
        <translation>&quot;%2&quot; is not a valid date for the field &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%2&quot; não é uma data válida.</source>
        <translation>&quot;%2&quot; is not a valid date.</translation>
    </message>
    <message>
        <source>&quot;%2&quot; não é um horário válido para o campo &quot;%1&quot;.</source>
        <translation>&quot;%2&quot; is not a valid time for the field &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%2&quot; não é um horário válido.</source>
        <translation>&quot;%2&quot; is not a valid time.</translation>
    </message>
    <message>
        <source>O valor &quot;%2&quot; do campo &quot;%1&quot; está incompleto.</source>
        <translation>The value &quot;%2&quot; of the field &quot;%1&quot; is incomplete.</translation>
    </message>
    <message>
        <source>O valor &quot;%2&quot; está incompleto.</source>
        <translation>The value &quot;%2&quot; is incomplete.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; aceita no máximo %3 caracteres.</source>
        <translation>The field &quot;%1&quot; takes at most %3 characters.</translation>
    </message>
    <message>
        <source>Um texto informado excede o tamanho do seu campo.</source>
        <translation>A text given is longer than its field.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; é obrigatório.</source>
        <translation>The field &quot;%1&quot; is required.</translation>
    </message>
    <message>
        <source>Um campo obrigatório não foi informado.</source>
        <translation>A required field was not filled in.</translation>
    </message>
    <message>
        <source>O valor do campo &quot;%1&quot; não é aceito.</source>
        <translation>The value of the field &quot;%1&quot; is not accepted.</translation>
    </message>
    <message>
        <source>Um valor informado não é aceito.</source>
        <translation>A value given is not accepted.</translation>
    </message>
    <message>
        <source>O valor do campo &quot;%1&quot; não está cadastrado.</source>
        <translation>The value of the field &quot;%1&quot; is not registered.</translation>
    </message>
    <message>
        <source>Um valor informado não está cadastrado.</source>
        <translation>A value given is not registered.</translation>
    </message>
    <message>
        <source>O valor do campo &quot;%1&quot; já está cadastrado.</source>
        <translation>The value of the field &quot;%1&quot; is already registered.</translation>
    </message>
    <message>
        <source>Este registro já está cadastrado.</source>
        <translation>This record is already registered.</translation>
    </message>
    <message>
        <source>O registro não pode ser excluído porque há registros que dependem dele.</source>
        <translation>The record cannot be deleted because other records depend on it.</translation>
    </message>
    <message>
        <source>Um valor informado não é válido.</source>
        <translation>A value given is not valid.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida. Os valores digitados continuam na tela, mas não foram gravados.</source>
        <translation>The connection to the database was lost. The values typed are still on the screen, but they were not saved.</translation>
    </message>
    <message>
        <source>O registro foi alterado ou excluído por outro usuário. Saia e entre novamente na tela para ver os dados atuais.</source>
        <translation>The record was changed or deleted by another user. Leave and open the screen again to see the current data.</translation>
    </message>
    <message>
        <source>A gravação foi desfeita porque uma das operações falhou.</source>
        <translation>The save was undone because one of its steps failed.</translation>
    </message>
    <message>
        <source>Caracteres de controle foram retirados do texto do campo &quot;%1&quot;.</source>
        <translation>Control characters were removed from the text of the field &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Caracteres de controle foram retirados do texto informado.</source>
        <translation>Control characters were removed from the text given.</translation>
    </message>
</context>
<context>
    <name>vex::platform::DireitosFormulario</name>
    <message>
        <source>Usuário sem permissão para incluir registros.</source>
        <translation>User not allowed to insert records.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para alterar registros.</source>
        <translation>User not allowed to change records.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros.</source>
        <translation>User not allowed to delete records.</translation>
    </message>
</context>
</TS>
