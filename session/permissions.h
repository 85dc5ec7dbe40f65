#pragma once

#include <QString>

#include <memory>

class Ui;

namespace db {
class Database;
}

namespace session {

class ProgramSettings;
struct SessionContext;

// Group permissions: a user holds a permission name when one of the user's
// active groups in the branch holds it (GruposPorUsuario, GruposUsuarios,
// PermissoesPorGrupo); a user of level "SUP" holds every permission.
// Permissions whose name begins with "Bloqueia(o)" are blocks: holding one
// is what the block message reports.

// Settings keys of contabil.ini that fill the session's permission fields.
namespace permission_settings {
// Where the permission tables are read: empty (the default) or "VELKOR" is
// the company database; any other value is the folder of another company
// directory whose database holds them.
inline const QString databaseKey = QStringLiteral("Permissoes/BaseDados");
// The two control flags; an action is refused by a missing permission only
// when both are true. Both default to false.
inline const QString controlKey = QStringLiteral("Permissoes/Controle");
inline const QString enforcedKey = QStringLiteral("Permissoes/ControleObrigatorio");
}  // namespace permission_settings

// The alias name that stands for the company database.
inline const QString companyAliasName = QStringLiteral("VELKOR");

// Copies the three settings above into the session.
void loadPermissionSettings(SessionContext& session, const ProgramSettings& settings);

// The permission check. Runs the group query on `database` with the user
// code and permission name bound as parameters. With showMessages, a held
// "Bloqueia(o)" permission shows the block warning and any other permission
// not held shows the missing-permission warning. An engine error shows
// "Erro na leitura de permissão : " and answers false.
bool hasPermission(db::Database& database, int branchCode, const QString& userCode, bool showMessages,
                   const QString& userLevel, const QString& permissionName, Ui& ui);

// The database named by the session's permission database name (see
// permission_settings::databaseKey). Another company's database is opened
// for the call and kept by the returned handle; the company's own is
// borrowed. Throws db::EngineError when it cannot be opened.
class PermissionDatabase {
public:
    explicit PermissionDatabase(const SessionContext& session);
    ~PermissionDatabase();
    db::Database& get() const { return *database_; }

private:
    std::unique_ptr<db::Database> owned_;
    db::Database* database_ = nullptr;
};

// The check as every caller runs it: the session's permission database,
// branch code, user code and level, messages on.
bool sessionHasPermission(const SessionContext& session, Ui& ui, const QString& permissionName);

// True when both permission control flags of the session are set: only
// then does a missing permission refuse an action.
bool permissionControlActive(const SessionContext& session);

// When the check runs for a guarded action: always (the account register),
// or only while permission control is active (the business register).
enum class PermissionAsking { Always, OnlyUnderControl };

// Asks for the permission as the callers do and applies their rule: false
// (refuse the action) only when permission control is active and the
// permission is not held; the check's messages are shown either way.
bool permissionAllowsAction(const SessionContext& session, Ui& ui, const QString& permissionName,
                            PermissionAsking asking = PermissionAsking::Always);

// Permission names asked by the registers.
namespace permission_names {
inline const QString includeAccount = QStringLiteral("IncContaCtb");
inline const QString editAccount = QStringLiteral("EditarContaCtb");
inline const QString deleteAccount = QStringLiteral("ExcluirContaCtb");
inline const QString printChart = QStringLiteral("AcessoRelEmiPlanoCtb");
inline const QString includeBusiness = QStringLiteral("IncNegocio");
inline const QString editBusiness = QStringLiteral("EditarNegocio");
inline const QString deleteBusiness = QStringLiteral("ExcluirNegocio");
}  // namespace permission_names

}  // namespace session
