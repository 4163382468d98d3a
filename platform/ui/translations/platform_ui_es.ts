<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>vex::platform::DialogCaptions</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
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
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
</context>
<context>
    <name>vex::platform::UserMessage</name>
    <message>
        <source>&quot;%2&quot; não é um número válido para o campo &quot;%1&quot;.</source>
        <translation>&quot;%2&quot; no es un número válido para el campo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%2&quot; não é um número válido.</source>
        <translation>&quot;%2&quot; no es un número válido.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; aceita apenas números inteiros (&quot;%2&quot; tem casas decimais).</source>
        <translation>El campo &quot;%1&quot; acepta solo números enteros (&quot;%2&quot; tiene decimales).</translation>
    </message>
    <message>
        <source>O valor deve ser um número inteiro (&quot;%2&quot; tem casas decimais).</source>
        <translation>El valor debe ser un número entero (&quot;%2&quot; tiene decimales).</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; aceita no máximo %3 casas decimais (&quot;%2&quot; tem mais).</source>
        <translation>El campo &quot;%1&quot; acepta como máximo %3 decimales (&quot;%2&quot; tiene más).</translation>
    </message>
    <message>
        <source>O valor aceita no máximo %3 casas decimais (&quot;%2&quot; tem mais).</source>
        <translation>El valor acepta como máximo %3 decimales (&quot;%2&quot; tiene más).</translation>
    </message>
    <message>
        <source>O valor %2 excede o limite do campo &quot;%1&quot;. O maior valor aceito é %3.</source>
        <translation>El valor %2 excede el límite del campo &quot;%1&quot;. El mayor valor aceptado es %3.</translation>
    </message>
    <message>
        <source>O valor %2 excede o limite do seu campo. O maior valor aceito é %3.</source>
        <translation>El valor %2 excede el límite de su campo. El mayor valor aceptado es %3.</translation>
    </message>
    <message>
        <source>O valor %2 excede o limite do campo &quot;%1&quot;. O menor valor aceito é %3.</source>
        <translation>El valor %2 excede el límite del campo &quot;%1&quot;. El menor valor aceptado es %3.</translation>
    </message>
    <message>
        <source>O valor %2 excede o limite do seu campo. O menor valor aceito é %3.</source>
        <translation>El valor %2 excede el límite de su campo. El menor valor aceptado es %3.</translation>
    </message>
    <message>
        <source>Um valor do campo &quot;%1&quot; excede o limite do campo.</source>
        <translation>Un valor del campo &quot;%1&quot; excede el límite del campo.</translation>
    </message>
    <message>
        <source>Um valor informado excede o limite do seu campo.</source>
        <translation>Un valor informado excede el límite de su campo.</translation>
    </message>
    <message>
        <source>&quot;%2&quot; não é uma data válida para o campo &quot;%1&quot;.</source>
        <translation>&quot;%2&quot; no es una fecha válida para el campo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%2&quot; não é uma data válida.</source>
        <translation>&quot;%2&quot; no es una fecha válida.</translation>
    </message>
    <message>
        <source>&quot;%2&quot; não é um horário válido para o campo &quot;%1&quot;.</source>
        <translation>&quot;%2&quot; no es una hora válida para el campo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%2&quot; não é um horário válido.</source>
        <translation>&quot;%2&quot; no es una hora válida.</translation>
    </message>
    <message>
        <source>O valor &quot;%2&quot; do campo &quot;%1&quot; está incompleto.</source>
        <translation>El valor &quot;%2&quot; del campo &quot;%1&quot; está incompleto.</translation>
    </message>
    <message>
        <source>O valor &quot;%2&quot; está incompleto.</source>
        <translation>El valor &quot;%2&quot; está incompleto.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; aceita no máximo %3 caracteres.</source>
        <translation>El campo &quot;%1&quot; acepta como máximo %3 caracteres.</translation>
    </message>
    <message>
        <source>Um texto informado excede o tamanho do seu campo.</source>
        <translation>Un texto informado excede el tamaño de su campo.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; é obrigatório.</source>
        <translation>El campo &quot;%1&quot; es obligatorio.</translation>
    </message>
    <message>
        <source>Um campo obrigatório não foi informado.</source>
        <translation>No se informó un campo obligatorio.</translation>
    </message>
    <message>
        <source>O valor do campo &quot;%1&quot; não é aceito.</source>
        <translation>El valor del campo &quot;%1&quot; no es aceptado.</translation>
    </message>
    <message>
        <source>Um valor informado não é aceito.</source>
        <translation>Un valor informado no es aceptado.</translation>
    </message>
    <message>
        <source>O valor do campo &quot;%1&quot; não está cadastrado.</source>
        <translation>El valor del campo &quot;%1&quot; no está registrado.</translation>
    </message>
    <message>
        <source>Um valor informado não está cadastrado.</source>
        <translation>Un valor informado no está registrado.</translation>
    </message>
    <message>
        <source>O valor do campo &quot;%1&quot; já está cadastrado.</source>
        <translation>El valor del campo &quot;%1&quot; ya está registrado.</translation>
    </message>
    <message>
        <source>Este registro já está cadastrado.</source>
        <translation>Este registro ya está registrado.</translation>
    </message>
    <message>
        <source>O registro não pode ser excluído porque há registros que dependem dele.</source>
        <translation>El registro no puede ser borrado porque hay registros que dependen de él.</translation>
    </message>
    <message>
        <source>Um valor informado não é válido.</source>
        <translation>Un valor informado no es válido.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida. Os valores digitados continuam na tela, mas não foram gravados.</source>
        <translation>Se perdió la conexión con la base de datos. Los valores digitados siguen en la pantalla, pero no fueron grabados.</translation>
    </message>
    <message>
        <source>O registro foi alterado ou excluído por outro usuário. Saia e entre novamente na tela para ver os dados atuais.</source>
        <translation>El registro fue modificado o borrado por otro usuario. Salga y entre nuevamente en la pantalla para ver los datos actuales.</translation>
    </message>
    <message>
        <source>A gravação foi desfeita porque uma das operações falhou.</source>
        <translation>La grabación fue deshecha porque una de las operaciones falló.</translation>
    </message>
    <message>
        <source>Caracteres de controle foram retirados do texto do campo &quot;%1&quot;.</source>
        <translation>Se quitaron caracteres de control del texto del campo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Caracteres de controle foram retirados do texto informado.</source>
        <translation>Se quitaron caracteres de control del texto informado.</translation>
    </message>
</context>
<context>
    <name>vex::platform::DireitosFormulario</name>
    <message>
        <source>Usuário sem permissão para incluir registros.</source>
        <translation>Usuario sin permiso para incluir registros.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para alterar registros.</source>
        <translation>Usuario sin permiso para modificar registros.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros.</source>
        <translation>Usuario sin permiso para borrar registros.</translation>
    </message>
</context>
</TS>
