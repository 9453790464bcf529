#pragma once
// Consistency across a document: the same English text translated differently, and the same
// translation given to different English texts. Built once for the whole table in one pass
// (texts grouped by hash), then kept current item by item as translations change, so that no
// row is ever compared with every other.

#include "document/Items.h"
#include "document/TextChecks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kav {

class TConsistency {
public:
    // Every translated item of Items (an untranslated or empty one takes no part).
    void Build(const TItemTable& Items);
    // Item Id's translation changed: its place in the groups follows. Returns the items whose
    // finding may have changed with it (Id among them).
    std::vector<TItemId> Update(const TItemTable& Items, TItemId Id);
    // The `consistency` finding of an item: a warning when its English is translated
    // differently elsewhere, naming those items; else a note when its translation stands for
    // other English texts too.
    std::optional<TFinding> Of(const TItemTable& Items, TItemId Id) const;

    // The text a comparison uses: accelerators (single &) out, blanks at the ends trimmed, so
    // that "&Open" and "Open " read as "Open".
    static std::string KeyOf(std::string_view Text);

private:
    // The items by the key of one of their texts (the English or the translation): a hash per
    // item, the items of one hash in a ring, and one item of each ring chained in its bucket.
    // A text is not kept: an item's key is read from the table when a finding is made, which
    // holds every item as it is now. Flat arrays, a few bytes an item: a document of 100 000
    // items is not 200 000 groups, and an item alone in its ring is told by one look.
    struct TSide {
        std::vector<std::uint64_t> Hash; // by item
        std::vector<TItemId> Ring;       // by item: the next item of its hash; itself if alone
        std::vector<TItemId> Chain;      // by item heading a ring: the next such of its bucket
        std::vector<bool> Heading;       // by item: it heads its ring
        std::vector<TItemId> Heads;      // by bucket: its first ring's item, or NoItem
        size_t BucketOf(std::uint64_t H) const { return H & (Heads.size() - 1); }
        bool Alone(TItemId Id) const { return Ring[static_cast<size_t>(Id)] == Id; }
        void Reset(size_t Items);
        void Link(TItemId Id, std::uint64_t H);
        void Unlink(TItemId Id);
        // Every item of Id's ring, Id among them (two keys may share a hash: a superset of the
        // group).
        void Collect(TItemId Id, std::vector<TItemId>& Out) const;
    };
    // The items other than Id whose text (by Text) has Id's key, in the order of the table.
    template <typename TText>
    std::vector<TItemId> Group(const TSide& Side, const TItemTable& Items, TItemId Id,
                               TText Text) const;
    void Add(const TItemTable& Items, TItemId Id);
    void Remove(TItemId Id);
    bool Holds(TItemId Id) const { return Id >= 0 && static_cast<size_t>(Id) < FPart.size(); }
    TSide FByDefault;        // English -> the items it stands for
    TSide FByTranslation;    // translation -> the items it stands for
    std::vector<bool> FPart; // by item: it takes part, filed in both sides
};

} // namespace kav
