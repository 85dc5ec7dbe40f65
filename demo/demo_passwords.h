#pragma once

// The passwords of the demonstration data, in one place. They are stored as
// the program compares them today (plain text in Empresa.PWD, Acesso.Conteudo
// and Usuarios.Senha); when the stored form changes, only these rows change.
namespace demo::passwords {

// Empresa.PWD of the demo company that asks for a password (company 002).
inline constexpr const char* company = "1234";

// Acesso.Conteudo of the guarded function numbers.
inline constexpr const char* batchEntry = "LANC";     // function 111: opening the batch entry
inline constexpr const char* deleteBatch = "1234";    // function 67: deleting a batch (asks for the user too)
inline constexpr const char* branchRegister = "FIL";  // function 9: editing the branch settings

// Usuarios.Senha of the demo users.
inline constexpr const char* supervisor = "SUP123";  // user "SUP", level "SUP"
inline constexpr const char* clerk = "ANA123";       // user "ANA", level "USU"

}  // namespace demo::passwords
