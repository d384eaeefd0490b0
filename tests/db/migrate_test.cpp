#include <gtest/gtest.h>

#include "support/test_db.h"

namespace fernbook {
namespace {

TEST(Migrate, NewDatabaseHasAllVersions) {
  testing::TestDb db;
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM schema_migrations"), 18);
}

}  // namespace
}  // namespace fernbook
