#pragma once

#include <QString>

namespace session {

// How a typed password is compared with the one stored in a table.
enum class PasswordRule {
    Exact,            // Empresa.PWD: every character, case included
    CaseFree,         // Usuarios.Senha: upper case on both sides, blanks kept
    TrimmedCaseFree,  // Acesso.Conteudo: blanks around removed, upper case
};

// The text as the rule compares it.
QString normalizedPassword(const QString& text, PasswordRule rule);

// True when the typed text matches the stored value under the rule. The
// stored value is the password itself, as the suite's other modules write
// it, or a salted hash made by hashedPassword (of the normalised text); the
// hashed form is recognised by its prefix and compared in constant time.
bool passwordMatches(const QString& stored, const QString& typed, PasswordRule rule);

// A salted PBKDF2-SHA256 hash of the password, normalised by the rule, in the
// form passwordMatches recognises: "$pbkdf2-sha256$<rounds>$<salt>$<hash>".
// For whoever writes the password tables and prefers not to keep the text.
QString hashedPassword(const QString& password, PasswordRule rule);

}  // namespace session
