// While it lives, the process acts as nobody, whom permissions bind; root
// would pass them by. Any other user is bound already.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

class AsOrdinaryUser {
public:
    static constexpr uid_t Nobody = 65534;

    AsOrdinaryUser() : root_(::geteuid() == 0) {
        if (root_) {
            EXPECT_EQ(::setegid(Nobody), 0);
            EXPECT_EQ(::seteuid(Nobody), 0);
        }
    }
    ~AsOrdinaryUser() {
        if (root_) {
            EXPECT_EQ(::seteuid(0), 0);
            EXPECT_EQ(::setegid(0), 0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool root_;
};
