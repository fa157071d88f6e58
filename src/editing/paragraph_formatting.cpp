/*
 * Turns a requested change into one formatting step per group of like paragraphs.
 * FormatParagraphRange resolves the request against each paragraph and joins neighbours with equal
 * results; StepIndents computes new indents for runs that share the old ones and sends them down
 * the same path. The first-line indent is relative to the left indent and hangs out when negative,
 * so changing one of the two can force a change of the other.
 */
#include "editing/paragraph_formatting.h"

#include <algorithm>
#include <memory>

#include "editing/format_paragraphs_operation.h"
#include "editing/operation.h"
#include "editing/change_applier.h"
#include "model/document.h"

namespace {

constexpr std::int32_t kBulletIndent = 270;

bool HasDefinedField(const TParFormatingState& format) {
    for (int field = 0; field < kParAttributeCount; ++field)
        if (format.IsDefined(field)) return true;
    return false;
}

// The leftmost edge of a paragraph: its first line when that hangs out.
std::int32_t LeftEdge(std::int32_t first, std::int32_t left) { return first < 0 ? left + first : left; }

void ResolveIndents(const TParFormatingState& current, const TParFormatingState& changes,
                    TParFormatingState& resolved) {
    const bool firstGiven = changes.IsDefined(paFirstIndent);
    const bool leftGiven = changes.IsDefined(paLeftIndent);
    if (firstGiven == leftGiven) return;
    const std::int32_t f = current[paFirstIndent];
    const std::int32_t l = current[paLeftIndent];
    // A left indent given alone means the leftmost edge: with a first indent of -270, a given 500
    // is stored as 770, so the hanging line starts at 500.
    if (leftGiven) {
        resolved[paFirstIndent] = f;
        resolved[paLeftIndent] = f < 0 ? changes[paLeftIndent] - f : changes[paLeftIndent];
        return;
    }
    // A first-line indent given alone keeps the leftmost edge. First -270 and left 770 have their
    // edge at 500, so a given -100 yields left 600 and a given 200 yields left 500.
    const std::int32_t edge = LeftEdge(f, l);
    const std::int32_t given = changes[paFirstIndent];
    resolved[paLeftIndent] = given < 0 ? edge - given : edge;
    resolved[paFirstIndent] = given;
}

void PerformGroup(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                  std::int32_t last, const TParFormatingState& changes) {
    if (!HasDefinedField(changes)) return;
    PerformStep(&operation, std::make_unique<TFormatParagraphsOperation>(context, first, last, changes), summary);
}

struct TIndents {
    std::int32_t First = 0;
    std::int32_t Left = 0;
    std::int32_t Bullet = 0;
    bool operator==(const TIndents&) const = default;
};

TIndents IndentsOf(const TParFormatingState& format) {
    return {format[paFirstIndent], format[paLeftIndent], format[paBullet]};
}

TIndents Stepped(TIndents in, int mode, std::int32_t step, std::int32_t maxLeft) {
    // std::clamp needs an upper bound not below the lower one, so margins wider than the page
    // count as a maximum of 0.
    auto clampLeft = [&](std::int32_t left) { return std::clamp(left, 0, std::max(0, maxLeft)); };
    switch (mode) {
        case ismLeftIndent:
            in.Left = clampLeft(in.Left + step);
            // Keeps a hanging line from starting left of 0: left 720 and first -400 stepped by
            // -500 give 220 and -220.
            if (in.First < 0 && in.Left < -in.First) in.First = -in.Left;
            break;
        case ismFirstLineOutdent: {
            const std::int32_t oldLeft = in.Left;
            in.Left = clampLeft(in.Left + step);
            // Uses the distance really moved after clamping, so the first line stays where it was
            // while the other lines shift.
            in.First += oldLeft - in.Left;
            break;
        }
        case ismBulletsOn:
        case ismBulletsOff:
            // An existing hang is folded into the left indent first, so switching bullets on twice
            // does not add up: 720 and -270 become 450 and 0, then 720 and -270 again.
            if (in.First < 0) {
                in.Left += in.First;
                in.First = 0;
            }
            if (mode == ismBulletsOn) {
                in.Left += kBulletIndent;
                in.First = -kBulletIndent;
            }
            in.Bullet = mode == ismBulletsOn ? 1 : 0;
            break;
    }
    return in;
}

}  // namespace

TParFormatingState ResolveParChanges(const TParFormatingState& current, const TParFormatingState& changes) {
    TParFormatingState resolved = changes;
    ResolveIndents(current, changes, resolved);
    // Values the paragraph already has become undefined, so an unaffected paragraph resolves to
    // nothing and PerformGroup skips it.
    for (int field = 0; field < kParAttributeCount; ++field)
        if (resolved.IsDefined(field) && resolved[field] == current[field]) resolved[field] = kUndefinedAttribute;
    return resolved;
}

void FormatParagraphRange(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                          std::int32_t last, const TParFormatingState& changes) {
    if (!HasDefinedField(changes)) return;
    TDocument& doc = context.Doc;
    last = std::min(last, doc.ParagraphCount() - 1);
    std::int32_t groupStart = first;
    TParFormatingState group;
    for (std::int32_t par = first; par <= last; ++par) {
        const TParFormatingState resolved = ResolveParChanges(doc.GetParagraphs(par).ParFormat, changes);
        // At the first paragraph there is no group to compare with yet. If 0, 1 and 3 need the
        // change and 2 already has it, the steps cover 0..1 and 3..3.
        if (par > first && !(resolved == group)) {
            PerformGroup(context, operation, summary, groupStart, par - 1, group);
            groupStart = par;
        }
        group = resolved;
    }
    if (first <= last) PerformGroup(context, operation, summary, groupStart, last, group);
}

void StepIndents(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                 std::int32_t last, int mode, std::int32_t step) {
    TDocument& doc = context.Doc;
    last = std::min(last, doc.ParagraphCount() - 1);
    const TPageParams& page = doc.PageParams();
    const std::int32_t maxLeft = page.PageWidth - page.LeftMargin - page.RightMargin;
    std::int32_t runStart = first;
    while (runStart <= last) {
        const TIndents run = IndentsOf(doc.GetParagraphs(runStart).ParFormat);
        std::int32_t runEnd = runStart;
        while (runEnd + 1 <= last && IndentsOf(doc.GetParagraphs(runEnd + 1).ParFormat) == run) ++runEnd;
        const TIndents stepped = Stepped(run, mode, step, maxLeft);
        TParFormatingState changes = TParFormatingState::Undefined();
        // Both indents are given, so ResolveIndents leaves the stepped values as they are.
        changes[paFirstIndent] = stepped.First;
        changes[paLeftIndent] = stepped.Left;
        changes[paBullet] = stepped.Bullet;
        FormatParagraphRange(context, operation, summary, runStart, runEnd, changes);
        runStart = runEnd + 1;
    }
}
