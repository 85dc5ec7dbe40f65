#pragma once

#include "chart/chart_listing.h"

#include <QString>

#include <array>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace books {

// The fields the trial balance windows share, with their masks and
// defaults. Object names: [firstMonth], [lastMonth], [title], [firstPage],
// [reportDate], [business], [classificationFrom1] .. [classificationFrom9],
// [classificationTo1] .. [classificationTo9], [zeroAccounts],
// [previousBalance], [dollar], [onlyAssetsLiabilities], [balanceteN].
struct TrialBalanceFields {
    QLineEdit* firstMonth = nullptr;  // "Mes/Ano Inicial"
    QLineEdit* lastMonth = nullptr;   // "Mes/Ano Final"
    QLineEdit* title = nullptr;
    QLineEdit* firstPage = nullptr;
    QLineEdit* date = nullptr;
    QLineEdit* business = nullptr;
    std::array<QLineEdit*, chart::classificationBoxCount> classificationFrom{};
    std::array<QLineEdit*, chart::classificationBoxCount> classificationTo{};
    QCheckBox* zeroAccounts = nullptr;
    QCheckBox* previousBalance = nullptr;
    QCheckBox* dollar = nullptr;
    QCheckBox* onlyAssetsLiabilities = nullptr;
    QCheckBox* includeBalanceteN = nullptr;
    QGridLayout* grid = nullptr;  // every field, for the window's layout

    // Reads the fields into a trial balance's parameters; a number box that
    // is no number throws AppError (the conversion error).
    template <typename Parameters>
    void read(Parameters& p) const
    {
        p.firstMonth = text(firstMonth);
        p.lastMonth = text(lastMonth);
        p.title = text(title);
        p.firstPage = number(firstPage);
        p.date = text(date);
        p.business = number(business);
        for (int i = 0; i < chart::classificationBoxCount; ++i) {
            p.classificationFrom[i] = text(classificationFrom[i]);
            p.classificationTo[i] = text(classificationTo[i]);
        }
        p.zeroAccounts = checked(zeroAccounts);
        p.previousBalance = checked(previousBalance);
        p.dollar = checked(dollar);
        p.onlyAssetsLiabilities = checked(onlyAssetsLiabilities);
        p.includeBalanceteN = checked(includeBalanceteN);
    }

private:
    static QString text(const QLineEdit* edit);
    static int number(const QLineEdit* edit);
    static bool checked(const QCheckBox* box);
};

// Builds the fields on `window`; "Pagina Inicial" has `firstPageDigits`
// digits. "Data do Relatorio " starts with today's date.
TrialBalanceFields makeTrialBalanceFields(QWidget* window, int firstPageDigits);

// A box of a window with its object name, input mask and first text.
QLineEdit* maskedBox(const QString& name, const QString& mask, const QString& text, QWidget* window);

// A check box of a window with its object name.
QCheckBox* optionBox(const QString& text, const char* name, QWidget* window, bool checked = false);

}  // namespace books
