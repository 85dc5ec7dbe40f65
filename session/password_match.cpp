/*
 * Compares typed passwords with stored ones and makes salted hashes, normalising both sides by the
 * rule first. A stored value with the hash prefix is checked by recomputing PBKDF2-HMAC-SHA256
 * with its own rounds and salt; any other is compared as normalised text. Each final comparison
 * uses a byte-wise equality that does not stop at the first difference.
 */
#include "session/password_match.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace session {

namespace {

const QString hashPrefix = QStringLiteral("$pbkdf2-sha256$");
constexpr int defaultRounds = 60000;
constexpr int saltBytes = 16;
constexpr int hashBytes = 32;

// Builds the output from 32-byte blocks. Each block starts as HMAC(password, salt + block number
// as four big-endian bytes) and XORs in rounds-1 further HMACs, each taken of the previous one.
// For length 32 one block is made; for 40, two are made and the result is cut to 40.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int rounds, int length)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray derived;
    for (quint32 block = 1; derived.size() < length; ++block) {
        QByteArray blockIndex(4, '\0');
        blockIndex[0] = static_cast<char>((block >> 24) & 0xff);
        blockIndex[1] = static_cast<char>((block >> 16) & 0xff);
        blockIndex[2] = static_cast<char>((block >> 8) & 0xff);
        blockIndex[3] = static_cast<char>(block & 0xff);
        mac.reset();
        mac.addData(salt);
        mac.addData(blockIndex);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < rounds; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int k = 0; k < t.size(); ++k)
                t[k] = static_cast<char>(t[k] ^ u[k]);
        }
        derived += t;
    }
    return derived.left(length);
}

// ORs the XOR of every byte pair, so the loop covers the whole length whatever the contents; only
// a length difference returns early.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// Expects "<rounds>$<salt>$<hash>" after the prefix. A wrong part count, non-numeric or zero
// rounds, or a salt or hash that decodes to nothing answers false. The derived length is the
// decoded hash's, so hashes of other lengths still verify.
bool hashMatches(const QString& stored, const QString& normalizedTyped)
{
    const QStringList parts = stored.mid(hashPrefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int rounds = parts[0].toInt(&ok);
    if (!ok || rounds < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[2].toLatin1());
    if (salt.isEmpty() || expected.isEmpty())
        return false;
    const QByteArray actual = pbkdf2Sha256(normalizedTyped.toUtf8(), salt, rounds, static_cast<int>(expected.size()));
    return equalInConstantTime(actual, expected);
}

}  // namespace

QString normalizedPassword(const QString& text, PasswordRule rule)
{
    switch (rule) {
    case PasswordRule::Exact:
        return text;
    // Example: "  abc " becomes "  ABC " here and "ABC" under TrimmedCaseFree.
    case PasswordRule::CaseFree:
        return text.toUpper();
    case PasswordRule::TrimmedCaseFree:
        return text.trimmed().toUpper();
    }
    // Reached only for a value outside the three enumerators; the text is then used unchanged.
    return text;
}

bool passwordMatches(const QString& stored, const QString& typed, PasswordRule rule)
{
    const QString normalizedTyped = normalizedPassword(typed, rule);
    // Only the prefix test uses the trimmed value; a plain stored password is normalised from the
    // untrimmed text, so under Exact its blanks count.
    const QString trimmedStored = stored.trimmed();
    if (trimmedStored.startsWith(hashPrefix))
        return hashMatches(trimmedStored, normalizedTyped);
    return equalInConstantTime(normalizedPassword(stored, rule).toUtf8(), normalizedTyped.toUtf8());
}

QString hashedPassword(const QString& password, PasswordRule rule)
{
    // Sixteen bytes from the system random source, which Base64 writes as 24 characters; the
    // 32-byte hash takes 44.
    QByteArray salt(saltBytes, '\0');
    for (auto& byte : salt)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    const QByteArray hash = pbkdf2Sha256(normalizedPassword(password, rule).toUtf8(), salt, defaultRounds, hashBytes);
    return hashPrefix + QString::number(defaultRounds) + QLatin1Char('$') + QString::fromLatin1(salt.toBase64()) +
           QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

}  // namespace session
