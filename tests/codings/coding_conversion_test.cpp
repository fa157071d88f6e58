/*
 * Checks conversions between codings, applied as a map from byte to byte, and the conversion
 * proposed for a text that was read in the wrong coding. Coding 0 is ANSI; the others are found by
 * name.
 */
#include "codings/coding_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "codings/coding_manager.h"

namespace {

// Matches part of the name and gives -1 when there is none, which the callers' check for more than
// 0 rejects along with ANSI.
int CodingNamed(const TCodingManager& codings, const std::string& name) {
    for (int i = 0; i < codings.CodingCount(); ++i)
        if (codings.GetCodings(i).Name.find(name) != std::string::npos) return i;
    return -1;
}

TEST(CodingConversion, CyrillicAnsiToDosAndBack) {
    const TCodingManager codings(LoadCodingsDescription(1251), 1251);
    const int dos = CodingNamed(codings, "866");
    ASSERT_GT(dos, 0);
    const auto toDos = ConversionByteMap(codings, {0, dos, false, 0, 1});
    EXPECT_EQ(toDos[0xC0], 0x80);
    EXPECT_EQ(toDos['A'], 'A');
    // With Complex set the second step applies too: 0xC0 becomes 0x80 in DOS, then 0xC0 again.
    const auto roundTrip = ConversionByteMap(codings, {0, dos, true, dos, 0});
    EXPECT_EQ(roundTrip[0xC0], 0xC0);
}

TEST(CodingConversion, TheProposalUndoesAWrongCoding) {
    const TCodingManager codings(LoadCodingsDescription(1251), 1251);
    const int dos = CodingNamed(codings, "866");
    // "привет мир" in DOS 866, read as if it were ANSI text.
    const std::string text = "\xAF\xE0\xA8\xA2\xA5\xE2 \xAC\xA8\xE0";
    const TCodingConversion proposal = ProposeConversion(codings, text);
    EXPECT_EQ(proposal.Source1, dos);
    EXPECT_EQ(proposal.Destination1, 0);
    EXPECT_FALSE(proposal.Complex);
}

TEST(CodingConversion, WithoutWeightsTheFirstCandidateIsProposed) {
    const TCodingManager codings(std::nullopt, 1252);
    EXPECT_EQ(ProposeConversion(codings, "text"), (TCodingConversion{0, 1, false, 0, 1}));
    EXPECT_EQ(ProposeConversion(codings, ""), (TCodingConversion{0, 1, false, 0, 1}));
}

}  // namespace
