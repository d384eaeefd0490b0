// How a field list shapes a record's JSON (forms of empty values, embedded records) and the
// description of that JSON the page's generated types are written from.
#include "model/json_shape.h"

#include <gtest/gtest.h>

#include "model/records.h"

namespace fernbook::model {
namespace {

// The description test expects these choices in this order.
inline constexpr std::array kMoods{"calm", "busy"};

// Has a member for each form the codec distinguishes. Parts holds Lines again, so both encoding
// and describing must cope with a record that contains itself.
struct Line {
  Transaction Base;
  std::string Note;
  std::string Warning;
  std::string Mood;
  std::vector<std::string> Tags;
  std::vector<Line> Parts;
  std::map<std::string, int64_t> Columns;
  std::optional<Profile> Owner;
};
// The parameter carries only the type, so the list can be had without a Line at hand. The order of
// the entries is the order of the described fields, which the last test reads by index.
inline auto recordFields(std::type_identity<Line>) {
  return std::tuple{Doc{"A line of a fixture."},
                    Embed{&Line::Base},
                    Field{"note", &Line::Note}.doc("Shown under the line."),
                    Field{"warning", &Line::Warning}.leftOutWhenEmpty(),
                    Field{"mood", &Line::Mood}.oneOf("Mood", kMoods),
                    Field{"tags", &Line::Tags}.listedWhenEmpty(),
                    Field{"parts", &Line::Parts},
                    Field{"columns", &Line::Columns},
                    Field{"owner", &Line::Owner}};
}

TEST(RecordFields, EmptyValuesTakeTheFormTheirFieldSays) {
  Line line;
  line.Base.ID = "t_1";
  const Json sent = encode(line);
  EXPECT_EQ(sent.at("id"), "t_1");            // the embedded record's keys at the top level
  EXPECT_EQ(sent.at("tags"), Json::array());  // listed when empty
  EXPECT_TRUE(sent.at("parts").is_null());    // a list's default form
  EXPECT_EQ(sent.at("columns"), Json::object());
  EXPECT_TRUE(sent.at("owner").is_null());
  EXPECT_FALSE(sent.contains("warning"));  // left out when empty
  // Twelve keys come from the embedded Transaction and six from Line's own seven fields, as the
  // empty warning is left out. A key added to either record changes this sum.
  EXPECT_EQ(sent.size(), 12u + 6u);

  line.Warning = "bad date";
  line.Parts = {Line{}};
  line.Parts[0].Note = "inner";
  const Json full = encode(line);
  EXPECT_EQ(full.at("warning"), "bad date");
  EXPECT_EQ(full.at("parts")[0].at("note"), "inner");
  // The field rules hold at depth too: the inner Line's empty tags are a list, not null.
  EXPECT_EQ(full.at("parts")[0].at("tags"), Json::array());
}

TEST(RecordFields, DecodingReadsWhatEncodingWrites) {
  Line line;
  line.Base.ID = "t_1";
  line.Base.Amount = -4.5;
  line.Warning = "bad date";
  line.Tags = {"a"};
  line.Parts = {Line{}};
  line.Parts[0].Base.ID = "t_2";
  line.Columns = {{"date", 1}};
  // Filled by position, so the values must follow the order in which Profile declares its members.
  line.Owner = Profile{"ws_1", "Anna", "A", "#123", "usd", 0};
  const Line back = decode<Line>(encode(line));
  // Line has no equality operator, so the two records are compared through their JSON. The direct
  // reads below check that values landed in the right members.
  EXPECT_EQ(encode(back), encode(line));
  EXPECT_EQ(back.Parts.at(0).Base.ID, "t_2");
  EXPECT_EQ(back.Owner->Name, "Anna");
}

TEST(RecordShapes, DescribeTheJsonAsTheCodecWritesIt) {
  const Shape shape = shapeOf<Line>();
  ASSERT_EQ(shape.kind, Shape::Kind::Record);
  const RecordShape& line = shape.record();
  EXPECT_EQ(line.name, "Line");
  EXPECT_EQ(line.doc, "A line of a fixture.");
  ASSERT_EQ(line.embedded.size(), 1u);
  // An embedded record is kept as a function that returns its description, hence the call.
  EXPECT_EQ(line.embedded[0]().name, "Transaction");

  struct Expected {
    const char* key;
    Shape::Kind kind;
    Shape::Kind item;  // of an optional, list or map; Null otherwise
  };
  const Expected fields[] = {
      {"note", Shape::Kind::Text, Shape::Kind::Null},
      {"warning", Shape::Kind::Text, Shape::Kind::Null},
      {"mood", Shape::Kind::Text, Shape::Kind::Null},
      {"tags", Shape::Kind::List, Shape::Kind::Text},
      {"parts", Shape::Kind::List, Shape::Kind::Record},
      {"columns", Shape::Kind::Map, Shape::Kind::Number},
      {"owner", Shape::Kind::Optional, Shape::Kind::Record},
  };
  // Must stop the test on a mismatch, because the loop indexes the expected array by the described
  // fields.
  ASSERT_EQ(line.fields.size(), std::size(fields));
  for (size_t i = 0; i < line.fields.size(); ++i) {
    const FieldShape& f = line.fields[i];
    EXPECT_EQ(f.key, fields[i].key);
    EXPECT_EQ(f.shape.kind, fields[i].kind) << f.key;
    // Only an optional, list or map has an inner shape, so item is tested for emptiness before
    // inner() is called.
    EXPECT_EQ(f.shape.item.empty() ? Shape::Kind::Null : f.shape.inner().kind, fields[i].item)
        << f.key;
  }
  // Indexes follow recordFields without the embedded record, which is described separately: 0 is
  // note, 1 warning, 2 mood, 3 tags, 4 parts, 6 owner.
  EXPECT_EQ(line.fields[0].doc, "Shown under the line.");
  EXPECT_TRUE(line.fields[1].emptyLeftOut);
  EXPECT_EQ(line.fields[2].choiceName, "Mood");
  EXPECT_EQ(line.fields[2].choices, (std::vector<std::string>{"calm", "busy"}));
  EXPECT_TRUE(line.fields[3].emptyAsList);
  // A list of the record itself refers back to the same description.
  EXPECT_EQ(&line.fields[4].shape.inner().record(), &line);
  EXPECT_EQ(line.fields[6].shape.inner().record().name, "Profile");
}

}  // namespace
}  // namespace fernbook::model
