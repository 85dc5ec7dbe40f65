#pragma once

#include "database/engine_error.h"
#include "database/table.h"

#include <QList>

#include <algorithm>
#include <functional>
#include <utility>

namespace entries {

// A stretch of consecutive rows of a table cursor, in the order of its
// index, read a page at a time: a grid shows the stretch and grows it at
// either end as it is scrolled, so a table of any size opens as fast as one
// page is read and no more rows are held than were looked at. The rows are
// read through the cursor's keyset navigation; moving the cursor is this
// window's business alone, so it gets a cursor of its own.
template <typename Row>
class RowWindow {
public:
    using Read = std::function<Row(const db::Table&)>;
    struct Entry {
        db::Bookmark mark;
        Row row;
    };

    RowWindow(db::Table& cursor, Read read, int pageSize = 50)
        : cursor_(cursor), read_(std::move(read)), pageSize_(pageSize)
    {
    }

    int pageSize() const { return pageSize_; }
    qsizetype size() const { return rows_.size(); }
    bool isEmpty() const { return rows_.isEmpty(); }
    const Entry& at(qsizetype i) const { return rows_.at(i); }
    const Row& row(qsizetype i) const { return rows_.at(i).row; }
    // The row of that row id in the window, or -1.
    qsizetype indexOf(qint64 rowId) const
    {
        for (qsizetype i = 0; i < rows_.size(); ++i)
            if (rows_[i].mark.rowId == rowId)
                return i;
        return -1;
    }
    // No row before the first / after the last one shown.
    bool atStart() const { return atStart_; }
    bool atEnd() const { return atEnd_; }

    void clear()
    {
        rows_.clear();
        atStart_ = atEnd_ = true;
    }

    // The first page of the cursor.
    void showStart()
    {
        clear();
        cursor_.first();
        bool more = false;
        rows_ = read(pageSize_, true, more);
        atEnd_ = !more;
    }

    // The last page of the cursor.
    void showEnd()
    {
        clear();
        cursor_.last();
        bool more = false;
        rows_ = read(pageSize_, false, more);
        atStart_ = !more;
    }

    // A page from the row of the bookmark on, after half a page before it;
    // the start when the row is gone.
    void showAround(const db::Bookmark& mark)
    {
        clear();
        if (!goTo(mark)) {
            showStart();
            return;
        }
        bool moreBefore = false;
        bool moreAfter = false;
        QList<Entry> before = read(pageSize_ / 2 + 1, false, moreBefore);
        before.removeLast();  // the row itself, read again below
        cursor_.gotoBookmark(mark);
        rows_ = before + read(pageSize_, true, moreAfter);
        atStart_ = !moreBefore;
        atEnd_ = !moreAfter;
    }

    // The rows after the last one shown / before the first, read but not
    // yet added: a grid announces rows before they are added.
    struct Page {
        QList<Entry> rows;
        bool more = false;  // further rows follow (precede) these
    };
    Page pageAfter() { return pageBeside(true); }
    Page pageBefore() { return pageBeside(false); }
    void append(const Page& page)
    {
        rows_ += page.rows;
        atEnd_ = !page.more;
    }
    void prepend(const Page& page)
    {
        rows_ = page.rows + rows_;
        atStart_ = !page.more;
    }

    // True when a boundary row was found gone: the window should be shown
    // again from a row that is still there.
    bool stale() const { return stale_; }

private:
    bool goTo(const db::Bookmark& mark)
    {
        try {
            cursor_.gotoBookmark(mark);
            stale_ = false;
            return true;
        } catch (const db::EngineError& e) {
            if (e.message() != db::engine_text::recordDeleted)
                throw;
            stale_ = true;
            atStart_ = atEnd_ = true;
            return false;
        }
    }

    // A page beside the window. A boundary row that is gone (another
    // workstation deleted it) gives nothing and marks the window stale.
    Page pageBeside(bool forward)
    {
        Page page;
        if ((forward ? atEnd_ : atStart_) || rows_.isEmpty() || !goTo(forward ? rows_.last().mark : rows_.first().mark))
            return page;
        page.rows = read(pageSize_ + 1, forward, page.more);
        forward ? page.rows.removeFirst() : page.rows.removeLast();
        return page;
    }

    // Up to `count` rows from the current one on, in index order (rows read
    // backward are returned in index order too); `more`: a further row
    // exists beyond them.
    QList<Entry> read(int count, bool forward, bool& more)
    {
        QList<Entry> rows;
        more = false;
        if (!cursor_.bookmark().isValid())
            return rows;  // no row at all
        for (int n = 0;; ++n) {
            if (n > 0) {
                forward ? cursor_.next() : cursor_.prior();
                if (forward ? cursor_.eof() : cursor_.bof())
                    break;
            }
            if (n == count) {
                more = true;
                break;
            }
            rows.append(Entry{cursor_.bookmark(), read_(cursor_)});
        }
        if (!forward)
            std::reverse(rows.begin(), rows.end());
        return rows;
    }

    db::Table& cursor_;
    Read read_;
    int pageSize_;
    QList<Entry> rows_;
    bool atStart_ = true;
    bool atEnd_ = true;
    bool stale_ = false;
};

}  // namespace entries
