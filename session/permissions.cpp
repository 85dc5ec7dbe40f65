/*
 * Answers whether the session's user holds a named permission, and turns the answer into the
 * messages and the allow-or-refuse rule the registers use. The settings fill three session fields,
 * and PermissionDatabase uses one of them to borrow the open company's database or open another
 * company directory. hasPermission runs the group query there; sessionHasPermission supplies the
 * session's values, and permissionAllowsAction applies the control flags on top. Engine errors are
 * shown through the Ui and answered as false, not thrown to the caller.
 */
#include "session/permissions.h"

#include "common/ui_port.h"
#include "database/database.h"
#include "database/database_presence.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace session {

namespace {

const QString lineBreak = QStringLiteral("\r\n");
const QString blockPrefix = QStringLiteral("Bloqueia(o)");
const QString superUserLevel = QStringLiteral("SUP");

// The groups of the user in the branch, active ones only, that hold the
// permission. Branch, user and permission are bound, never pasted.
QString groupPermissionSql()
{
    // The parts are joined with newlines, each starting with a space; hasPermission fills the
    // three named parameters.
    return QStringList{
        QStringLiteral(" SELECT Gruposporusuario.CodFilGrupo, Permissoesporgrupo.CodGrupoUsuario, "
                       "Gruposusuarios.DescGrupo, Gruposporusuario.CodUsuario,"),
        QStringLiteral(" Permissoesporgrupo.Permissao, Permissoesporgrupo.NomePermissao, "
                       "Permissoesporgrupo.DescPermissao"),
        QStringLiteral(" FROM \"GruposPorUsuario.DB\" Gruposporusuario, \"PermissoesPorGrupo.DB\" "
                       "Permissoesporgrupo,"),
        QStringLiteral(" \"GruposUsuarios.db\" Gruposusuarios"),
        QStringLiteral(" WHERE   (Permissoesporgrupo.CodGrupoUsuario = Gruposporusuario.CodGrupo)"),
        QStringLiteral(" AND  (Gruposusuarios.CodigoGrupo = Gruposporusuario.CodGrupo)"),
        QStringLiteral(" AND  (Gruposusuarios.Ativo = 'S')"),
        QStringLiteral(" AND Gruposporusuario.CodFilGrupo=:CodFilial and Gruposporusuario.CodUsuario=:CodUsuario"),
        QStringLiteral(" AND Permissoesporgrupo.NomePermissao=:NomePermissao"),
    }
        .join(QLatin1Char('\n'));
}

QString displayNameSql()
{
    return QStringLiteral("Select DescPermissao from permissoes where NomePermissao=:NomePermissao");
}

// Both messages use CR LF breaks and show an empty display name when the permissoes table has no
// row for the name.
QString blockMessage(const QString& userCode, const QString& displayName, const QString& permissionName)
{
    return QStringLiteral("O usuário ") + userCode + QStringLiteral(" possui BLOQUEIO de acesso para esta função! ") +
           lineBreak + lineBreak + QStringLiteral("Nome Bloqueio : ") + displayName + lineBreak +
           QStringLiteral("Nome Interno   : ") + permissionName + lineBreak + lineBreak +
           QStringLiteral("Entre em contato com o administrador de sistema!");
}

QString missingMessage(const QString& userCode, const QString& displayName, const QString& permissionName)
{
    return QStringLiteral("O usuário ") + userCode +
           QStringLiteral(" não possui permissão de acesso para esta função! ") + lineBreak + lineBreak +
           QStringLiteral("Nome Permissão : ") + displayName + lineBreak + QStringLiteral("Nome Interno   : ") +
           permissionName + lineBreak + lineBreak +
           QStringLiteral("Entre em contato com o administrador de sistema para que atribua esta permissão ao "
                          "seu grupo de usuários!");
}

QString readErrorMessage(const QString& permissionName, const QString& errorText)
{
    return QStringLiteral("Erro na leitura de permissão : ") + permissionName + QStringLiteral(" ERRO : ") + errorText;
}

// Empty text or the alias, in any case, always names the company database, even with no company
// open. Any other text does only when it resolves to the same absolute, cleaned path as the open
// company's directory. A relative name is resolved against the process's current directory.
bool namesCompanyDatabase(const SessionContext& session, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(companyAliasName, Qt::CaseInsensitive) == 0)
        return true;
    if (session.company == nullptr)
        return false;
    const QString own = QDir::cleanPath(QFileInfo(session.company->directory()).absoluteFilePath());
    return QDir::cleanPath(QFileInfo(trimmed).absoluteFilePath()) == own;
}

}  // namespace

void loadPermissionSettings(SessionContext& session, const ProgramSettings& settings)
{
    session.permissionDatabaseName = settings.text(permission_settings::databaseKey);
    session.permissionControl = settings.flag(permission_settings::controlKey, false);
    session.permissionControlEnforced = settings.flag(permission_settings::enforcedKey, false);
}

bool hasPermission(db::Database& database, int branchCode, const QString& userCode, bool showMessages,
                   const QString& userLevel, const QString& permissionName, Ui& ui)
{
    bool holds = false;
    QString displayName;
    try {
        db::Query query(database, groupPermissionSql());
        query.bind(QStringLiteral("CodFilial"), branchCode);
        query.bind(QStringLiteral("CodUsuario"), userCode);
        query.bind(QStringLiteral("NomePermissao"), permissionName);
        query.open();
        // Any returned row means a group holds the permission; level SUP holds it even with none.
        // The query still runs first, so an engine error answers false for SUP too.
        holds = !query.eof() || userLevel == superUserLevel;

        // The same query object is reused for the display name; with no row the name stays empty.
        query.setSql(displayNameSql());
        query.bind(QStringLiteral("NomePermissao"), permissionName);
        query.open();
        if (!query.eof())
            displayName = query.asString(QStringLiteral("DescPermissao"));
    } catch (const db::EngineError& error) {
        ui.error(readErrorMessage(permissionName, error.message()));
        return false;
    }

    if (showMessages) {
        // A block is recognised by a case-sensitive prefix. A held block returns true after its
        // warning, and a missing ordinary permission returns false after its warning. A held
        // ordinary permission or an unheld block shows nothing.
        const bool isBlock = permissionName.left(blockPrefix.size()) == blockPrefix;
        if (isBlock && holds)
            ui.warning(blockMessage(userCode, displayName, permissionName));
        else if (!isBlock && !holds)
            ui.warning(missingMessage(userCode, displayName, permissionName));
    }
    return holds;
}

PermissionDatabase::PermissionDatabase(const SessionContext& session)
{
    // database_ then points at the session's company and owned_ stays empty, so destroying this
    // object leaves that database open.
    if (namesCompanyDatabase(session, session.permissionDatabaseName)) {
        if (session.company == nullptr)
            throw db::EngineError(QStringLiteral("Nenhuma empresa aberta."));
        database_ = session.company;
        return;
    }
    const QString folder = session.permissionDatabaseName.trimmed();
    // Checked before opening so that the error names GruposPorUsuario.DB in that folder.
    if (!db::companyDatabaseExists(folder))
        throw db::EngineError(
            db::engine_text::tableDoesNotExist(QDir(folder).filePath(QStringLiteral("GruposPorUsuario.DB"))));
    // owned_ keeps the other company's database open for this object's lifetime, and database_
    // points into it.
    owned_ = db::Database::openCompany(folder);
    database_ = owned_.get();
}

// Defined here, where db::Database is a complete type, as the std::unique_ptr member's destructor
// requires.
PermissionDatabase::~PermissionDatabase() = default;

bool sessionHasPermission(const SessionContext& session, Ui& ui, const QString& permissionName)
{
    // Catches what the PermissionDatabase constructor throws; hasPermission handles its own query
    // errors, so both show the same message form.
    try {
        const PermissionDatabase database(session);
        return hasPermission(database.get(), session.branchCode, session.userCode, true, session.userLevel,
                             permissionName, ui);
    } catch (const db::EngineError& error) {
        ui.error(readErrorMessage(permissionName, error.message()));
        return false;
    }
}

bool permissionControlActive(const SessionContext& session)
{
    return session.permissionControl && session.permissionControlEnforced;
}

bool permissionAllowsAction(const SessionContext& session, Ui& ui, const QString& permissionName,
                            PermissionAsking asking)
{
    // Under OnlyUnderControl with control off, no check runs and no message appears.
    if (asking == PermissionAsking::OnlyUnderControl && !permissionControlActive(session))
        return true;
    const bool holds = sessionHasPermission(session, ui, permissionName);
    // With control off the check still runs and shows its messages, but the action is allowed:
    // Always with both flags false answers true whatever the user holds.
    return holds || !permissionControlActive(session);
}

}  // namespace session
