#pragma once

#include <QDate>
#include <QStringList>

#include <functional>

class Ui;

namespace session {
struct SessionContext;
}

namespace postings {

// "Corrige Lançamentos Contas Receber Factoring": the branch's entry lines
// of a period on customer accounts (the range of Limitcod) that name a
// receivable of that customer in Documento are moved to the receivable's
// contracting customer (its Contratant). A receivable without a contracting
// customer leaves its lines as they are (told). Each day of lines is one
// unit; a second run finds nothing more to move.
class FactoringCorrection {
public:
    FactoringCorrection(session::SessionContext& session, Ui& ui);

    void setStepProgress(std::function<void(int, int)> step) { step_ = std::move(step); }

    // False when the dates were refused, the branch has no customer code
    // range (told), or a day was not written.
    bool run(const QDate& from, const QDate& to);

    int linesMoved() const { return moved_; }
    const QStringList& leftAsTheyWere() const { return left_; }

private:
    session::SessionContext& session_;
    Ui& ui_;
    std::function<void(int, int)> step_;
    int moved_ = 0;
    QStringList left_;
};

}  // namespace postings
