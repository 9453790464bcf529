#include "document/Consistency.h"

#include <algorithm>
#include <bit>

namespace kav {

namespace {

// How many items a message names before it counts the rest.
constexpr size_t NamedItems = 3;

bool TakesPart(const TItemView& Item) {
    return !Item.Translation.empty() && !Item.Default.empty() && Item.Translation != Item.Default;
}

std::string NamesOf(const TItemTable& Items, const std::vector<TItemId>& Ids, size_t Total) {
    std::string Out;
    for (const TItemId Id : Ids) {
        if (!Out.empty())
            Out += ", ";
        Out += "Txt_" + std::string(Items.Name(Id)) + " (" + Items.Caption(Id) + ")";
    }
    if (Total > Ids.size())
        Out += " and " + std::to_string(Total - Ids.size()) + " more";
    return Out;
}

} // namespace

std::string TConsistency::KeyOf(std::string_view Text) {
    std::string Key;
    Key.reserve(Text.size());
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == '&') {
            if (I + 1 < Text.size() && Text[I + 1] == '&')
                Key += Text[++I]; // && is a literal &
            continue;
        }
        Key += Text[I];
    }
    const size_t First = Key.find_first_not_of(" \t");
    if (First == std::string::npos)
        return std::string();
    return Key.substr(First, Key.find_last_not_of(" \t") + 1 - First);
}

namespace {

// The key of Text as a view: Text itself, trimmed, when it holds no accelerator (most texts);
// else built in Buffer.
std::string_view KeyView(std::string_view Text, std::string& Buffer) {
    if (Text.find('&') != std::string_view::npos) {
        Buffer = TConsistency::KeyOf(Text);
        return Buffer;
    }
    const size_t First = Text.find_first_not_of(" \t");
    if (First == std::string_view::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(" \t") + 1 - First);
}

std::uint64_t HashOfKey(std::string_view Text) {
    std::string Buffer;
    return std::hash<std::string_view>{}(KeyView(Text, Buffer));
}

bool SameKey(std::string_view A, std::string_view B) {
    std::string BufferA, BufferB;
    return KeyView(A, BufferA) == KeyView(B, BufferB);
}

std::string_view DefaultText(const TItemTable& Items, TItemId Id) {
    return Items.Default(Id);
}

std::string_view TranslationText(const TItemTable& Items, TItemId Id) {
    return Items.Translation(Id);
}

} // namespace

void TConsistency::TSide::Reset(size_t Items) {
    // At most half full, and a power of two for BucketOf's mask.
    Heads.assign(std::bit_ceil(std::max<size_t>(16, Items * 2)), NoItem);
    Hash.assign(Items, 0);
    Ring.assign(Items, NoItem);
    Chain.assign(Items, NoItem);
    Heading.assign(Items, false);
}

void TConsistency::TSide::Link(TItemId Id, std::uint64_t H) {
    const size_t I = static_cast<size_t>(Id);
    Hash[I] = H;
    TItemId& Head = Heads[BucketOf(H)];
    for (TItemId First = Head; First != NoItem; First = Chain[static_cast<size_t>(First)])
        if (Hash[static_cast<size_t>(First)] == H) {
            Ring[I] = Ring[static_cast<size_t>(First)];
            Ring[static_cast<size_t>(First)] = Id;
            return;
        }
    Ring[I] = Id;
    Heading[I] = true;
    Chain[I] = Head;
    Head = Id;
}

void TConsistency::TSide::Unlink(TItemId Id) {
    const size_t I = static_cast<size_t>(Id);
    const TItemId After = Ring[I];
    if (After != Id) {
        TItemId Before = After;
        while (Ring[static_cast<size_t>(Before)] != Id)
            Before = Ring[static_cast<size_t>(Before)];
        Ring[static_cast<size_t>(Before)] = After;
    }
    if (Heading[I]) {
        // The ring's next item heads it in Id's place, or the ring goes with Id.
        TItemId* At = &Heads[BucketOf(Hash[I])];
        while (*At != Id)
            At = &Chain[static_cast<size_t>(*At)];
        if (After != Id) {
            *At = After;
            Chain[static_cast<size_t>(After)] = Chain[I];
            Heading[static_cast<size_t>(After)] = true;
        } else {
            *At = Chain[I];
        }
    }
    Ring[I] = Chain[I] = NoItem;
    Heading[I] = false;
}

void TConsistency::TSide::Collect(TItemId Id, std::vector<TItemId>& Out) const {
    TItemId Member = Id;
    do {
        Out.push_back(Member);
        Member = Ring[static_cast<size_t>(Member)];
    } while (Member != Id);
}

template <typename TText>
std::vector<TItemId> TConsistency::Group(const TSide& Side, const TItemTable& Items, TItemId Id,
                                         TText Text) const {
    std::vector<TItemId> Out;
    if (Side.Alone(Id))
        return Out;
    std::string Buffer, OtherBuffer;
    const std::string_view Key = KeyView(Text(Items, Id), Buffer);
    for (TItemId Other = Side.Ring[static_cast<size_t>(Id)]; Other != Id;
         Other = Side.Ring[static_cast<size_t>(Other)])
        if (KeyView(Text(Items, Other), OtherBuffer) == Key)
            Out.push_back(Other);
    std::sort(Out.begin(), Out.end());
    return Out;
}

void TConsistency::Add(const TItemTable& Items, TItemId Id) {
    const TItemView Item = Items.View(Id);
    if (!TakesPart(Item))
        return;
    FByDefault.Link(Id, HashOfKey(Item.Default));
    FByTranslation.Link(Id, HashOfKey(Item.Translation));
    FPart[static_cast<size_t>(Id)] = true;
}

void TConsistency::Remove(TItemId Id) {
    FByDefault.Unlink(Id);
    FByTranslation.Unlink(Id);
    FPart[static_cast<size_t>(Id)] = false;
}

void TConsistency::Build(const TItemTable& Items) {
    const size_t Count = static_cast<size_t>(std::max(0, Items.Count()));
    FByDefault.Reset(Count);
    FByTranslation.Reset(Count);
    FPart.assign(Count, false);
    for (TItemId Id = 0; Id < Items.Count(); ++Id)
        Add(Items, Id);
}

// The items filed with Id before and after its change, by its hashes: a superset of the
// groups it left and joined, which is all a check again needs.
std::vector<TItemId> TConsistency::Update(const TItemTable& Items, TItemId Id) {
    std::vector<TItemId> Affected{Id};
    if (!Items.Contains(Id) || !Holds(Id))
        return Affected;
    const size_t I = static_cast<size_t>(Id);
    const auto CollectBoth = [&] {
        if (!FPart[I])
            return;
        FByDefault.Collect(Id, Affected);
        FByTranslation.Collect(Id, Affected);
    };
    CollectBoth();
    if (FPart[I])
        Remove(Id);
    Add(Items, Id);
    CollectBoth();
    std::sort(Affected.begin(), Affected.end());
    Affected.erase(std::unique(Affected.begin(), Affected.end()), Affected.end());
    return Affected;
}

std::optional<TFinding> TConsistency::Of(const TItemTable& Items, TItemId Id) const {
    if (!Holds(Id) || !Items.Contains(Id) || !FPart[static_cast<size_t>(Id)])
        return std::nullopt;
    // Most items share neither text.
    if (FByDefault.Alone(Id) && FByTranslation.Alone(Id))
        return std::nullopt;
    // The members of Group whose other text differs from Id's: a different hash tells at once.
    const auto Others = [&](const std::vector<TItemId>& Group, const TSide& OtherSide,
                            auto OtherText) {
        std::vector<TItemId> Out;
        const std::uint64_t Mine = OtherSide.Hash[static_cast<size_t>(Id)];
        for (const TItemId Other : Group)
            if (OtherSide.Hash[static_cast<size_t>(Other)] != Mine ||
                !SameKey(OtherText(Items, Other), OtherText(Items, Id)))
                Out.push_back(Other);
        return Out;
    };
    const auto Named = [](std::vector<TItemId> Ids) {
        const size_t Total = Ids.size();
        Ids.resize(std::min(Ids.size(), NamedItems));
        return std::pair(Ids, Total);
    };
    if (const std::vector<TItemId> Differ =
            Others(Group(FByDefault, Items, Id, DefaultText), FByTranslation, TranslationText);
        !Differ.empty()) {
        const auto [Ids, Total] = Named(Differ);
        return TFinding{TFindingKind::Consistency, TSeverity::Warning,
                        "the same English is translated differently in " +
                            NamesOf(Items, Ids, Total)};
    }
    if (const std::vector<TItemId> Shared =
            Others(Group(FByTranslation, Items, Id, TranslationText), FByDefault, DefaultText);
        !Shared.empty()) {
        const auto [Ids, Total] = Named(Shared);
        return TFinding{TFindingKind::Consistency, TSeverity::Info,
                        "the same translation stands for other English in " +
                            NamesOf(Items, Ids, Total)};
    }
    return std::nullopt;
}

} // namespace kav
