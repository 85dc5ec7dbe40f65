#pragma once

#include "registers/register_actions.h"
#include "registers/register_browser.h"

#include <QList>

#include <utility>

namespace registers {

// A register whose browse and edit state is a RegisterBrowser over one
// table: what every such register answers alike. Each register adds its
// own opening, edit panel and actions, and may enable its controls
// otherwise.
template <typename Row>
class BrowsedRegister : public RegisterActions {
public:
    using Controls = RegisterControls;

    BrowsedRegister(const BrowsedRegister&) = delete;
    BrowsedRegister& operator=(const BrowsedRegister&) = delete;

    // A row still being edited is cancelled first, as by Cancelar; then the
    // table closes.
    void close() override
    {
        if (editing())
            cancelar();
        browser_.close();
    }
    bool isOpen() const override { return browser_.isOpen(); }

    // The grid, read again after every change.
    const QList<Row>& rows() const { return browser_.rows(); }
    int currentRow() const override { return browser_.currentRow(); }  // -1 when there are no rows
    void setCurrentRow(int index) override { browser_.setCurrentRow(index); }

    bool editing() const override { return browser_.editing(); }
    Controls controls() const override { return registerControls(editing()); }

protected:
    using Browser = RegisterBrowser<Row>;

    // As the RegisterBrowser's constructors.
    BrowsedRegister(typename Browser::ReadRow readRow, typename Browser::Locate locate)
        : browser_(std::move(readRow), std::move(locate))
    {
    }
    BrowsedRegister(typename Browser::CodeOf codeOf, typename Browser::Locate locate,
                    typename Browser::ListRows listRows)
        : browser_(std::move(codeOf), std::move(locate), std::move(listRows))
    {
    }
    ~BrowsedRegister() override = default;

    // For the register's destructor: closes the register; a failure leaves
    // the table to be closed by its own destructor.
    void closeQuietly() noexcept
    {
        try {
            close();
        } catch (...) {
            // the table is closed by its own destructor
        }
    }

    Browser browser_;
};

}  // namespace registers
