#pragma once

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

/// While alive, a test run by root acts as the unprivileged user and group "nobody",
/// with no other groups, so that permission bits apply to it as they do to a reader.
/// Root is taken back afterwards.
class AsUnprivilegedUser
{
public:
    AsUnprivilegedUser() : m_wasRoot(geteuid() == 0)
    {
        if (!m_wasRoot)
            return;
        m_groups.resize(size_t(getgroups(0, nullptr)));
        if (getgroups(int(m_groups.size()), m_groups.data()) < 0)
            return;
        // The saved ids stay root, which is what allows taking root back.
        m_active = setgroups(0, nullptr) == 0 && setresgid(Nobody, Nobody, 0) == 0
            && setresuid(Nobody, Nobody, 0) == 0;
    }
    ~AsUnprivilegedUser()
    {
        if (!m_wasRoot)
            return;
        const bool restored = setresuid(0, 0, 0) == 0 && setresgid(0, 0, 0) == 0
            && setgroups(m_groups.size(), m_groups.data()) == 0;
        static_cast<void>(restored);
    }
    AsUnprivilegedUser(const AsUnprivilegedUser &) = delete;
    AsUnprivilegedUser &operator=(const AsUnprivilegedUser &) = delete;

    /// False when root could not step down; permission checks then prove nothing.
    bool ok() const { return !m_wasRoot || m_active; }

private:
    static constexpr uid_t Nobody = 65534;
    bool m_wasRoot;
    bool m_active = false;
    std::vector<gid_t> m_groups;
};
