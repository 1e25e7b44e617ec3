/*
 * Checks the card faces of each deck: their numbering, their format and size, and that no two look
 * alike. The tests run once per deck key, and the key leads to the deck's folder. Likeness is
 * judged twice, by a hash of the file for exact copies and by the distance between small
 * thumbnails for near copies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/tools/generated_files.h"

namespace {

using testing_support::ReadFile;

// Thumbnails of two different motifs on the same tile differ by well over this (the closest pair
// of any deck is about 4); a copy or a near copy comes out under it.
constexpr float kNearIdentical = 2.5f;

// Pads to two digits: 7 gives "07.png", 36 gives "36.png" and 100 gives "100.png".
std::string FaceName(std::size_t i) {
    std::string name = std::to_string(i);
    if (name.size() < 2) name.insert(0, 2 - name.size(), '0');
    return name + ".png";
}

/// The faces NN.png of a deck, 00 upwards, stopping at the first gap.
std::vector<std::filesystem::path> Faces(const std::string& key) {
    // The number of faces found so far is also the next number to look for, so the search ends at
    // the first one missing.
    std::vector<std::filesystem::path> faces;
    const auto folder = generated::DeckDir(key);
    while (std::filesystem::exists(folder / FaceName(faces.size()))) faces.push_back(folder / FaceName(faces.size()));
    return faces;
}

class DeckFaces : public ::testing::TestWithParam<std::string> {};

TEST_P(DeckFaces, AreAtLeast36NumberedSquarePngsOf256) {
    const auto faces = Faces(GetParam());
    EXPECT_GE(faces.size(), 36u);
    std::size_t pngs = 0;
    for (const auto& f : std::filesystem::directory_iterator(generated::DeckDir(GetParam()))) {
        if (f.path().extension() == ".png") ++pngs;
    }
    // Counting the folder's pictures shows a gap: with 00, 01 and 03 present, Faces returns two
    // but the folder holds three. A picture with any other name fails here too.
    EXPECT_EQ(pngs, faces.size()) << "faces are not numbered 00.." << faces.size() - 1 << " without gaps";
    for (const auto& face : faces) {
        const auto size = generated::ReadPngSize(ReadFile(face));
        ASSERT_TRUE(size.has_value()) << face << " is not a PNG";
        EXPECT_EQ(size->width, 256u) << face;
        EXPECT_EQ(size->height, 256u) << face;
    }
}

TEST_P(DeckFaces, NoTwoAreIdenticalOrNearlySo) {
    const auto faces = Faces(GetParam());
    std::vector<std::string> sums;
    std::vector<std::vector<float>> thumbs;
    for (const auto& face : faces) {
        sums.push_back(generated::Sha256Hex(ReadFile(face)));
        thumbs.push_back(generated::Thumbnail(face));
        // Distance gives 0 for empty thumbnails, so without this stop a picture that can't be
        // decoded would be reported as a look-alike.
        ASSERT_FALSE(thumbs.back().empty()) << face << " cannot be decoded";
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // Starting at i + 1 compares each pair once and no face with itself; 36 faces make 630
        // pairs.
        for (std::size_t j = i + 1; j < faces.size(); ++j) {
            EXPECT_NE(sums[i], sums[j]) << FaceName(i) << " and " << FaceName(j) << " are the same file";
            EXPECT_GT(generated::Distance(thumbs[i], thumbs[j]), kNearIdentical)
                << FaceName(i) << " and " << FaceName(j) << " look alike";
        }
    }
}

TEST_P(DeckFaces, HaveAContactSheet) {
    const auto sheet = generated::Dir() / "artifacts" / "contact-sheets" / (GetParam() + ".png");
    // A missing sheet reads as empty bytes, which have no PNG size. Only the header is looked at,
    // not the picture.
    EXPECT_TRUE(generated::ReadPngSize(ReadFile(sheet)).has_value()) << sheet;
}

// DeckDir finds the first seven keys under the game's assets and the other ten in the hosting
// folder.
INSTANTIATE_TEST_SUITE_P(AllDecks, DeckFaces,
                         ::testing::Values("c_musica", "c_frutas", "c_cartoon", "c_animales", "c_logos", "c_mobile",
                                           "c_vehiculos", "c_ropa", "c_animales_marinos", "c_banderas", "c_cocina",
                                           "c_deportes", "c_emojis", "c_juguetes", "c_letras", "c_numeros",
                                           "c_retro"));

}  // namespace
