#!/usr/bin/env python3
"""What tools/launch-profile makes of a profile: a server of the user's own on 127.0.0.1 (a
bouncer on the same machine) is the user's, never the private server of an earlier run."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "launch-profile")


def run(directory, *arguments):
    return subprocess.run([sys.executable, TOOL, directory, *arguments], env=dict(os.environ, VELLORAN_PROGRAM_DIR=directory),
                          capture_output=True, text=True)


def write(directory, name, text):
    with open(os.path.join(directory, name), "w", encoding="latin-1", newline="\r\n") as file:
        file.write(text)


def read(directory, name):
    with open(os.path.join(directory, name), encoding="latin-1") as file:
        return file.read()


BOUNCER = ("[custom servers]\nn0=bnc: Random, bouncerSERVER:127.0.0.1:7000GROUP:Bouncer:me:0\n"
           "[profile 0]\nname=127.0.0.1\ngroup=Bouncer\nauto_connect=1\n")


class LaunchProfile(unittest.TestCase):
    def test_a_bouncer_on_this_machine_is_a_server_of_the_users_own(self):
        with tempfile.TemporaryDirectory() as directory:
            write(directory, "lists.ini", BOUNCER)
            self.assertEqual(run(directory, "has-own").returncode, 0)

    def test_the_private_server_of_an_earlier_run_is_not(self):
        with tempfile.TemporaryDirectory() as directory:
            self.assertEqual(run(directory, "private", "6999", "me", "#velloran").returncode, 0)
            self.assertEqual(run(directory, "has-own").returncode, 1)

    def test_adding_a_server_keeps_the_bouncer_and_drops_only_the_private_server(self):
        with tempfile.TemporaryDirectory() as directory:
            write(directory, "lists.ini", BOUNCER)
            run(directory, "private", "6999", "me", "#velloran")
            self.assertEqual(run(directory, "add", "irc.example.net", "6667", "me", "").returncode, 0)
            lists = read(directory, "lists.ini")
            self.assertIn("GROUP:Bouncer", lists)
            self.assertIn("group=Bouncer", lists)
            self.assertNotIn("Velloran (private)", lists)
            self.assertIn("irc.example.net", lists)


if __name__ == "__main__":
    unittest.main()
