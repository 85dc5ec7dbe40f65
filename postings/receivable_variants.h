#pragma once

#include <QDate>

// The branch variants (FatModNf) with rules of their own in the postings of
// documents and settlements, and the dates those rules name.
namespace postings::receivable_variants {

// Nothing entered before February 2008 is posted, except the settlements of
// cash documents.
inline constexpr int from2008 = 150;
inline const QDate from2008Start(2008, 2, 1);

// Documents entered before May 2002 are posted on fixed accounts, and
// settlements against their bank's account.
inline constexpr int oldAccounts = 102;
inline const QDate oldAccountsEnd(2002, 5, 1);
inline constexpr qint64 oldReceivablesAccount = 12;
inline constexpr qint64 oldPayablesAccount = 50;

}  // namespace postings::receivable_variants
