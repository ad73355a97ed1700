/*
 * Names the exception being handled by rethrowing it and catching it by kind, most specific first,
 * so std::bad_alloc gets a fixed wording.
 */
#include "cli/CommandFailure.h"

#include <exception>
#include <new>

#include "platform/Errors.h"

std::string CurrentErrorReason() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::exception& error) {
        return error.what();
    } catch (const Exception& error) {
        return error.Message();
    } catch (...) {
        return "an unknown error";
    }
}
