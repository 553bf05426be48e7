/*
 * Points TAVISU_HOME at m_directory, which must therefore be declared before m_home.
 */
#include "TempProgramDir.h"

TempProgramDir::TempProgramDir()
    : m_home("TAVISU_HOME", m_directory.path() + u'/')
{
}

QString TempProgramDir::path() const
{
    return m_directory.path() + u'/';
}
