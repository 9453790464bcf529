#include "document/SourceBaseline.h"

#include "document/FileCopy.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <vector>

namespace kav {

namespace fs = std::filesystem;

namespace {

// FNV-1a: the same folder gives the same name on every run and build.
std::string FolderHash(const std::string& Folder) {
    std::uint64_t Hash = 14695981039346656037ull;
    for (const unsigned char C : Folder) {
        Hash ^= C;
        Hash *= 1099511628211ull;
    }
    std::ostringstream Out;
    Out << std::hex << std::setw(16) << std::setfill('0') << Hash;
    return Out.str();
}

// Runs without an escape are appended whole: most texts have none.
void AppendEscaped(std::string& Out, std::string_view Text) {
    size_t From = 0;
    for (size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C != '\\' && C != '\t' && C != '\n' && C != '\r')
            continue;
        Out.append(Text.substr(From, I - From));
        Out += '\\';
        Out += C == '\t' ? 't' : C == '\n' ? 'n' : C == '\r' ? 'r' : '\\';
        From = I + 1;
    }
    Out.append(Text.substr(From));
}

std::string Unescaped(std::string_view Text) {
    if (Text.find('\\') == std::string_view::npos)
        return std::string(Text);
    std::string Out;
    Out.reserve(Text.size());
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] != '\\' || I + 1 == Text.size()) {
            Out += Text[I];
            continue;
        }
        const char Next = Text[++I];
        Out += Next == 't' ? '\t' : Next == 'n' ? '\n' : Next == 'r' ? '\r' : Next;
    }
    return Out;
}

// The three fields of a side file's line; false for a line of another shape.
bool SplitFields(std::string_view Line, std::string_view (&Out)[3]) {
    for (int I = 0; I < 2; ++I) {
        const size_t Tab = Line.find('\t');
        if (Tab == std::string_view::npos)
            return false;
        Out[I] = Line.substr(0, Tab);
        Line.remove_prefix(Tab + 1);
    }
    Out[2] = Line;
    return Line.find('\t') == std::string_view::npos;
}

bool ReadWhole(const std::string& Path, std::string& Bytes) {
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        return false;
    In.seekg(0, std::ios::end);
    const std::streamoff Size = In.tellg();
    In.seekg(0, std::ios::beg);
    Bytes.resize(Size > 0 ? static_cast<size_t>(Size) : 0);
    In.read(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    Bytes.resize(static_cast<size_t>(std::max<std::streamsize>(In.gcount(), 0)));
    return true;
}

} // namespace

std::string TSourceBaseline::PathFor(const std::string& BackupDir, const std::string& File) {
    std::error_code Ec;
    fs::path Absolute = fs::absolute(fs::path(File), Ec);
    if (Ec)
        Absolute = fs::path(File);
    return BackupDir + "English/" + Absolute.filename().string() + "." +
           FolderHash(Absolute.parent_path().lexically_normal().string()) + ".txt";
}

void TSourceBaseline::Clear() {
    FKnown = false;
    FSaved.clear();
    FLoaded.clear();
    FSavedBytes.clear();
    FUnescaped.clear();
    FReviewed.clear();
    ++FRevision;
}

std::string_view TSourceBaseline::Kept(std::string_view Field) {
    if (Field.find('\\') == std::string_view::npos)
        return Field;
    return FUnescaped.emplace_back(Unescaped(Field));
}

void TSourceBaseline::Load(const std::string& BackupDir, const std::string& File,
                           const TItemTable& Items) {
    Clear();
    if (!ReadWhole(PathFor(BackupDir, File), FSavedBytes))
        return;
    FKnown = true;
    const size_t Count = static_cast<size_t>(std::max(0, Items.Count()));
    FSaved.assign(Count, TEnglish());
    FReviewed.assign(Count, false);
    FLoaded.resize(Count);
    for (TItemId Id = 0; Id < Items.Count(); ++Id)
        FLoaded[static_cast<size_t>(Id)] = PrintOf(Items.Translation(Id));
    TakeSavedLines(Items);
}

// The side file lists the items in their order, less the new and the unnamed ones: a line is
// looked for a few items on from the last one it matched, and by its name only where the
// default file's items moved. Of items sharing a name, each line takes the first one left.
void TSourceBaseline::TakeSavedLines(const TItemTable& Items) {
    constexpr TItemId Lookahead = 8;
    std::vector<std::pair<std::string_view, TItemId>> ByName;
    const auto Untaken = [this](TItemId Id) { return !FSaved[static_cast<size_t>(Id)].Saved; };
    const auto Find = [&](std::string_view Name, TItemId From) {
        for (TItemId Id = From; Id < std::min(From + Lookahead, Items.Count()); ++Id)
            if (Untaken(Id) && Items.Name(Id) == Name)
                return Id;
        if (ByName.empty()) {
            ByName.reserve(FSaved.size());
            for (TItemId Id = 0; Id < Items.Count(); ++Id)
                ByName.emplace_back(Items.Name(Id), Id);
            std::sort(ByName.begin(), ByName.end());
        }
        auto It = std::lower_bound(ByName.begin(), ByName.end(), std::pair(Name, TItemId(0)));
        for (; It != ByName.end() && It->first == Name; ++It)
            if (Untaken(It->second))
                return It->second;
        return NoItem;
    };
    TItemId Next = 0;
    for (std::string_view Rest = FSavedBytes; !Rest.empty();) {
        const size_t End = std::min(Rest.find('\n'), Rest.size());
        std::string_view Line = Rest.substr(0, End);
        Rest.remove_prefix(std::min(End + 1, Rest.size()));
        std::string_view F[3];
        if (!SplitFields(Line, F))
            continue;
        const TItemId Id = Find(Kept(F[0]), Next);
        if (Id == NoItem)
            continue;
        FSaved[static_cast<size_t>(Id)] = TEnglish{Kept(F[2]), Kept(F[1]), true};
        Next = Id + 1;
    }
}

TSourceChange TSourceBaseline::ChangeOf(const TItemTable& Items, TItemId Id) const {
    if (!FKnown || !Items.Contains(Id) || !Holds(Id))
        return TSourceChange::None;
    const size_t At = static_cast<size_t>(Id);
    if (FReviewed[At] || Items.Name(Id).empty())
        return TSourceChange::None;
    // An edited translation was made with the English as it is now in view.
    if (FLoaded[At] != PrintOf(Items.Translation(Id)))
        return TSourceChange::None;
    const TEnglish& Saved = FSaved[At];
    if (!Saved.Saved)
        return TSourceChange::New;
    const TItemView View = Items.View(Id);
    if (Saved.Text != View.Default)
        return TSourceChange::Text;
    if (Saved.Width != View.Width)
        return TSourceChange::Width;
    return TSourceChange::None;
}

std::optional<TFinding> TSourceBaseline::FindingOf(const TItemTable& Items, TItemId Id) const {
    std::string Message;
    switch (ChangeOf(Items, Id)) {
    case TSourceChange::None:
        return std::nullopt;
    case TSourceChange::Text:
        Message = "the English text changed since this was translated";
        break;
    case TSourceChange::Width: {
        const auto Named = [](std::string_view Width) {
            return Width.empty() ? std::string("none") : std::string(Width);
        };
        Message = "the width changed since this was translated (was " +
                  Named(FSaved[static_cast<size_t>(Id)].Width) + ", now " +
                  Named(Items.View(Id).Width) + ")";
        break;
    }
    case TSourceChange::New:
        Message = "a new item since this file was last saved";
        break;
    }
    return TFinding{TFindingKind::SourceChanged, SeverityOf(TFindingKind::SourceChanged), Message};
}

void TSourceBaseline::MarkReviewed(const TItemTable& Items, TItemId Id) {
    if (!Items.Contains(Id) || !Holds(Id) || Items.Name(Id).empty())
        return;
    FReviewed[static_cast<size_t>(Id)] = true;
    ++FRevision;
}

std::string TSourceBaseline::Save(const std::string& BackupDir, const std::string& File,
                                  const TItemTable& Items) const {
    const std::string Path = PathFor(BackupDir, File);
    if (!EnsureFolder(BackupDir + "English/"))
        return "Cannot create " + BackupDir + "English/";
    std::string Bytes;
    // Near the side file's size: a name, a width, a text and three separators per item.
    size_t Expected = 0;
    for (TItemId Id = 0; Id < Items.Count(); ++Id) {
        const TItemView View = Items.View(Id);
        Expected += View.Name.size() + View.Width.size() + View.Default.size() + 3;
    }
    Bytes.reserve(Expected);
    for (TItemId Id = 0; Id < Items.Count(); ++Id) {
        const std::string_view Name = Items.Name(Id);
        if (Name.empty())
            continue;
        const TSourceChange Change = ChangeOf(Items, Id);
        if (Change == TSourceChange::New)
            continue;
        const TItemView View = Items.View(Id);
        std::string_view Width = View.Width, Text = View.Default;
        if (Change != TSourceChange::None) {
            const TEnglish& Before = FSaved[static_cast<size_t>(Id)];
            Width = Before.Width;
            Text = Before.Text;
        }
        AppendEscaped(Bytes, Name);
        Bytes += '\t';
        AppendEscaped(Bytes, Width);
        Bytes += '\t';
        AppendEscaped(Bytes, Text);
        Bytes += '\n';
    }
    return WriteFileAtomically(Path, Bytes);
}

} // namespace kav
